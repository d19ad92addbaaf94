// The whole test on the model's ear: verdicts over many noise seeds, and the results' text.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "probe/measurement.h"
#include "probe/measurement_text.h"

namespace tartini::probe {
namespace {

constexpr int kSeeds = 500;

MeasurementSettings Screening(const RecordingCondition& condition) {
  MeasurementSettings settings;
  settings.level_settings.model = cochlea::ModelKind::kActive;
  settings.recording.condition = condition;
  settings.recording.spectrum = false;
  return settings;
}

// How many of the seeds pass with these emissions.
int Passes(MeasurementSettings settings, const std::vector<std::optional<EarEmission>>& emissions) {
  int passes = 0;
  for (int seed = 1; seed <= kSeeds; ++seed) {
    settings.recording.noise_seed = seed;
    if (RecordProtocol(settings, emissions).pass) ++passes;
  }
  return passes;
}

std::vector<std::optional<EarEmission>> Optional(const std::vector<EarEmission>& emissions) {
  return {emissions.begin(), emissions.end()};
}

// The healthy active ear at 65/55 passes in a quiet room; without its outer hair cells from
// 1.5 kHz to the base (the largest loss the model has) it refers. A band that ends at 6 kHz
// leaves the basal cells, whose distortion of the primaries still reaches the probe at f2 = 3
// to 5 kHz at -4 to -10 dB SPL: the model's whole amplifier is about 31 dB, short of a living
// ear's, so a loss does not take away as much as it does in an ear.
TEST(Measure, HealthyEarPassesAndLostHairCellsRefer) {
  MeasurementSettings settings = Screening(*ConditionNamed("quiet"));
  ASSERT_EQ(CheckMeasurement(settings), "");
  const auto healthy = Optional(ModelEmissions(settings));
  EXPECT_GE(Passes(settings, healthy), kSeeds * 98 / 100);

  settings.level_settings.loss = {.from_hz = 1500.0, .to_hz = 20000.0, .percent = 100.0};
  const auto lost = Optional(ModelEmissions(settings));
  EXPECT_LE(Passes(settings, lost), kSeeds * 2 / 100);
}

// Noise alone (and the system's own distortion) passes the 3-of-4 rule rarely in any room.
TEST(Measure, NoiseAlonePassesTheRuleRarely) {
  for (const RecordingCondition& condition : kRecordingConditions) {
    SCOPED_TRACE(condition.name);
    const MeasurementSettings settings = Screening(condition);
    EXPECT_LE(Passes(settings, std::vector<std::optional<EarEmission>>(4)), kSeeds * 2 / 100);
  }
}

TEST(Measure, SameSeedGivesTheSameBytesAndAnotherSeedOtherNoise) {
  MeasurementSettings settings = Screening(*ConditionNamed("newborn"));
  settings.recording.duration.fixed_buffers = 64;
  const MeasurementResult first = Measure(settings);
  EXPECT_EQ(MeasurementJson(first, settings.recording),
            MeasurementJson(Measure(settings), settings.recording));
  settings.recording.noise_seed = 2;
  EXPECT_NE(MeasurementCsv(first), MeasurementCsv(Measure(settings)));
}

// The picture's bins draw noise of their own: recording them changes no result.
TEST(Measure, SpectrumOfThePictureChangesNoResult) {
  MeasurementSettings settings = Screening(*ConditionNamed("newborn"));
  const auto emissions = std::vector<std::optional<EarEmission>>(4, EarEmission{-5.0, 0.2});
  const MeasurementResult without = RecordProtocol(settings, emissions);
  settings.recording.spectrum = true;
  const MeasurementResult with = RecordProtocol(settings, emissions);
  EXPECT_EQ(MeasurementCsv(with), MeasurementCsv(without));
  EXPECT_TRUE(without.frequencies[0].spectrum.empty());
  EXPECT_FALSE(with.frequencies[0].spectrum.empty());
}

// A live view records in steps of any size, crossing the artefacts' judging of the first
// buffers and the ends of frequencies; recorded to the end it must give the whole test's bits.
TEST(ProtocolRecording, SteppedToTheEndGivesRecordProtocolsResult) {
  MeasurementSettings settings = Screening(*ConditionNamed("newborn"));
  settings.recording.spectrum = true;
  settings.recording.duration.time_out_seconds = 2.0;
  const std::vector<std::optional<EarEmission>> emissions = {
      EarEmission{8.0, 0.3}, std::nullopt, EarEmission{-2.0, 0.7}, EarEmission{15.0, 0.1}};
  const MeasurementResult whole = RecordProtocol(settings, emissions);
  for (const int step : {1, 3, 64}) {
    SCOPED_TRACE(step);
    ProtocolRecording recording(settings, emissions);
    while (!recording.Done()) {
      const std::size_t current = recording.Current();
      EXPECT_GT(recording.Record(step), 0);
      EXPECT_LE(recording.Finished().size(), current + 1);
    }
    const MeasurementResult stepped = recording.Result();
    EXPECT_EQ(MeasurementJson(stepped, settings.recording),
              MeasurementJson(whole, settings.recording));
    for (std::size_t i = 0; i < whole.frequencies.size(); ++i) {
      EXPECT_EQ(SpectrumCsv(stepped.frequencies[i]), SpectrumCsv(whole.frequencies[i]));
    }
    EXPECT_EQ(recording.Record(step), 0);
  }
}

TEST(MeasurementText, HasTheHeaderTheFieldsAndOnlyFiniteNumbers) {
  MeasurementSettings settings = Screening(*ConditionNamed("quiet"));
  settings.protocol.f2_hz = {2000.0, 4000.0};
  settings.recording.duration.fixed_buffers = 8;
  settings.recording.spectrum = true;
  // Silence everywhere but the primaries: the quietest levels must still be numbers.
  for (NoiseAnchor& anchor : settings.recording.condition.spectrum) anchor.db_spl = -400.0;
  settings.recording.system_distortion_db_spl = -400.0;
  const MeasurementResult result =
      RecordProtocol(settings, std::vector<std::optional<EarEmission>>(2));

  const std::string csv = MeasurementCsv(result);
  EXPECT_EQ(csv.substr(0, csv.find('\n')),
            "f1,f2,fdp,l1,l2,dp_db_spl,noise_db_spl,snr_db,buffers,rejected,seconds,present");
  EXPECT_EQ(std::count(csv.begin(), csv.end(), '\n'), 3);
  const std::string json = MeasurementJson(result, settings.recording);
  EXPECT_EQ(json.rfind("{\"verdict\":\"REFER\",\"rule\":\"PASS when an emission is present at 2 "
                       "of 2 frequencies",
                       0),
            0u);
  for (const char* field :
       {"\"f1\":1650,", "\"f2\":2000,", "\"fdp\":1300,", "\"l1\":65,", "\"l2\":55,",
        "\"dp_db_spl\":-300,", "\"noise_db_spl\":-300,", "\"snr_db\":0,", "\"buffers\":8,",
        "\"rejected\":0,", "\"seconds\":0.16,", "\"present\":false}"}) {
    EXPECT_NE(json.find(field), std::string::npos) << field;
  }
  for (const std::string& text : {csv, json, SpectrumCsv(result.frequencies.back())}) {
    for (const char* word : {"inf", "nan"}) EXPECT_EQ(text.find(word), std::string::npos);
  }
  const std::string spectrum = SpectrumCsv(result.frequencies.back());
  EXPECT_EQ(spectrum.substr(0, spectrum.find('\n')), "hz,db_spl,kind");
  for (const char* row : {"\n3300,65,f1\n", "\n4000,55,f2\n", "\n2600,-300,dp\n",
                          "\n2550,-300,noise-bin\n", "\n2000,-300,other\n"}) {
    EXPECT_NE(spectrum.find(row), std::string::npos) << row;
  }
}

TEST(CheckMeasurement, NamesWhatCannotBeMeasured) {
  const struct {
    const char* what;
    void (*change)(MeasurementSettings&);
    const char* error;
  } cases[] = {
      {"no frequency", [](MeasurementSettings& s) { s.protocol.f2_hz.clear(); },
       "a protocol has from 1 to 32 frequencies"},
      {"a level too high", [](MeasurementSettings& s) { s.protocol.l1_db_spl = 120.0; },
       "the levels must lie from -10 to 100 dB SPL, not 120"},
      {"both durations",
       [](MeasurementSettings& s) {
         s.recording.duration = {.fixed_buffers = 10, .time_out_seconds = 2.0};
       },
       "give a fixed number of buffers or a time-out, not both"},
      {"no buffers", [](MeasurementSettings& s) { s.recording.duration.fixed_buffers = 0; },
       "the buffers must number from 1 to 65536"},
      {"primaries on one bin", [](MeasurementSettings& s) { s.protocol.ratio = 1.01; },
       "f2 = 2000 Hz and f1 fall on the same 50 Hz bin: the ratio is too close to 1 for this f2"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    MeasurementSettings settings = Screening(kRecordingConditions[0]);
    c.change(settings);
    EXPECT_EQ(CheckMeasurement(settings), c.error);
  }
}

}  // namespace
}  // namespace tartini::probe
