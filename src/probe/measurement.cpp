#include "probe/measurement.h"

#include "cochlea/model_run.h"
#include "cochlea/number_text.h"
#include "cochlea/setting_ranges.h"

namespace tartini::probe {

namespace {

// The model's settings at a frequency of the protocol, on its placed primaries.
cochlea::GenerationSettings EarAt(const MeasurementSettings& settings,
                                  const PlacedPrimaries& placed) {
  cochlea::GenerationSettings ear = settings.ear;
  ear.f1_hz = placed.f1_hz();
  ear.ratio = placed.ratio();
  return ear;
}

cochlea::LevelSettings LevelsOf(const MeasurementSettings& settings) {
  cochlea::LevelSettings levels = settings.level_settings;
  levels.levels = cochlea::StimulusLevels{settings.protocol.l1_db_spl, settings.protocol.l2_db_spl};
  return levels;
}

PlacedPrimaries Placed(const MeasurementSettings& settings, double f2_hz) {
  return PlacePrimaries(f2_hz, settings.protocol.ratio);
}

// The placed primaries within the ranges every front end offers for the model, so that a
// frequency measured here can be computed by generate and the page too.
std::string CheckOfferedRanges(const PlacedPrimaries& placed) {
  using cochlea::MessageNumber;
  const cochlea::SettingRanges& ranges = cochlea::kSettingRanges;
  if (!ranges.f1_hz.Contains(placed.f1_hz())) {
    return "f1 = " + MessageNumber(placed.f1_hz()) + " Hz lies outside the model's range of " +
           MessageNumber(ranges.f1_hz.low) + " to " + MessageNumber(ranges.f1_hz.high) + " Hz";
  }
  if (!ranges.ratio.Contains(placed.ratio())) {
    return "the placed f2/f1 = " + MessageNumber(placed.ratio()) +
           " lies outside the model's range of " + MessageNumber(ranges.ratio.low) + " to " +
           MessageNumber(ranges.ratio.high);
  }
  return std::string();
}

std::string CheckDuration(const Duration& duration) {
  using cochlea::MessageNumber;
  if (duration.fixed_buffers && duration.time_out_seconds) {
    return "give a fixed number of buffers or a time-out, not both";
  }
  if (duration.fixed_buffers &&
      !(*duration.fixed_buffers >= 1 && *duration.fixed_buffers <= kMaxBuffers)) {
    return "the buffers must number from 1 to " + std::to_string(kMaxBuffers);
  }
  if (duration.time_out_seconds && !(*duration.time_out_seconds >= kMinTimeOutSeconds &&
                                     *duration.time_out_seconds <= kMaxTimeOutSeconds)) {
    return "the time-out must lie from " + MessageNumber(kMinTimeOutSeconds) + " to " +
           MessageNumber(kMaxTimeOutSeconds) + " s";
  }
  return std::string();
}

}  // namespace

std::string CheckMeasurement(const MeasurementSettings& settings) {
  const Protocol& protocol = settings.protocol;
  if (protocol.f2_hz.empty() || protocol.f2_hz.size() > kMaxFrequencies) {
    return "a protocol has from 1 to " + std::to_string(kMaxFrequencies) + " frequencies";
  }
  std::string error = cochlea::CheckLevelSettings(LevelsOf(settings));
  if (error.empty()) error = CheckDuration(settings.recording.duration);
  for (const double f2_hz : protocol.f2_hz) {
    if (!error.empty()) break;
    const PlacedPrimaries placed = Placed(settings, f2_hz);
    error = CheckPlacement(placed);
    if (error.empty()) {
      error = CheckOfferedRanges(placed);
      if (error.empty()) error = cochlea::CheckSettings(EarAt(settings, placed));
      if (!error.empty()) {
        error = "at f2 = " + cochlea::MessageNumber(placed.f2_hz()) + " Hz: " + error;
      }
    }
  }
  return error;
}

std::vector<EarEmission> ModelEmissions(const MeasurementSettings& settings,
                                        const MeasureProgress& progress) {
  cochlea::ModelRunner runner;
  const cochlea::LevelSettings levels = LevelsOf(settings);
  std::vector<EarEmission> emissions;
  const std::size_t total = settings.protocol.f2_hz.size();
  for (const double f2_hz : settings.protocol.f2_hz) {
    const cochlea::ModelRun run = runner.Run(EarAt(settings, Placed(settings, f2_hz)), levels);
    // A levelled run always carries its report: the levels are set.
    emissions.push_back({run.report->emission_db_spl, run.waves.summary.emission.phase_cycles});
    if (progress) progress(emissions.size(), total);
  }
  return emissions;
}

ProtocolRecording::ProtocolRecording(const MeasurementSettings& settings,
                                     const std::vector<std::optional<EarEmission>>& emissions)
    : settings_(settings), emissions_(emissions), frequencies_(settings.protocol.f2_hz.size()) {
  BeginFrequency();
}

void ProtocolRecording::BeginFrequency() {
  const std::size_t i = finished_.size();
  const Protocol& protocol = settings_.protocol;
  const FrequencyPlan plan{Placed(settings_, protocol.f2_hz[i]), protocol.l1_db_spl,
                           protocol.l2_db_spl, emissions_[i]};
  recording_.emplace(plan, settings_.recording, static_cast<int>(i));
}

int ProtocolRecording::Record(int buffers) {
  if (Done()) return 0;
  int recorded = 0;
  while (recorded < buffers && !recording_->Done()) {
    recording_->RecordBuffer();
    ++recorded;
  }
  if (recording_->Done()) {
    finished_.push_back(recording_->Result());
    if (!Done()) BeginFrequency();
  }
  return recorded;
}

FrequencyResult ProtocolRecording::CurrentResult() const {
  return Done() ? finished_.back() : recording_->Result();
}

MeasurementResult ProtocolRecording::Result() const {
  MeasurementResult result;
  result.frequencies = finished_;
  for (const FrequencyResult& frequency : finished_) {
    if (frequency.present) ++result.present;
  }
  const int frequencies = static_cast<int>(frequencies_);
  result.required = RequiredPresent(frequencies);
  result.pass = result.present >= result.required;
  result.rule = RuleText(frequencies);
  return result;
}

MeasurementResult RecordProtocol(const MeasurementSettings& settings,
                                 const std::vector<std::optional<EarEmission>>& emissions) {
  ProtocolRecording recording(settings, emissions);
  while (!recording.Done()) recording.Record(kMaxBuffers);
  return recording.Result();
}

MeasurementResult Measure(const MeasurementSettings& settings, const MeasureProgress& progress) {
  const std::vector<EarEmission> modelled = ModelEmissions(settings, progress);
  return RecordProtocol(settings,
                        std::vector<std::optional<EarEmission>>(modelled.begin(), modelled.end()));
}

}  // namespace tartini::probe
