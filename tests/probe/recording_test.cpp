// The recording of one frequency: statistics over seeds, since the noise is random.
#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <vector>

#include "probe/recording.h"

namespace tartini::probe {
namespace {

constexpr double kThreeDbPerDoubling = 3.0103;  // 10 log10(2)

RecordingCondition Silent() {
  RecordingCondition silent = kRecordingConditions.front();
  for (NoiseAnchor& anchor : silent.spectrum) anchor.db_spl = -250.0;
  return silent;
}

RecordingSetup Fixed(const RecordingCondition& condition, int buffers, std::uint64_t seed) {
  RecordingSetup setup;
  setup.condition = condition;
  setup.duration.fixed_buffers = buffers;
  setup.noise_seed = seed;
  setup.spectrum = false;
  return setup;
}

FrequencyPlan At(double f2_hz, std::optional<EarEmission> emission = std::nullopt) {
  return {PlacePrimaries(f2_hz, 1.22), 65.0, 55.0, emission};
}

// Without noise the spectrum holds the primaries at their levels, the system's distortion at
// 2f1-f2, and nothing anywhere else: the placed primaries leak into no other bin.
TEST(RecordFrequency, PlacedPrimariesLeakIntoNoOtherBin) {
  RecordingSetup setup = Fixed(Silent(), 4, 1);
  setup.spectrum = true;
  const FrequencyResult result = RecordFrequency(At(3000.0), setup, 0);
  for (const SpectrumBin& bin : result.spectrum) {
    SCOPED_TRACE(bin.hz);
    switch (bin.kind) {
      case BinKind::kF1:
        EXPECT_NEAR(bin.db_spl, 65.0, 1e-9);
        break;
      case BinKind::kF2:
        EXPECT_NEAR(bin.db_spl, 55.0, 1e-9);
        break;
      case BinKind::kDp:
        EXPECT_NEAR(bin.db_spl, kScreening.system_distortion_db_spl, 1e-9);
        break;
      default:
        EXPECT_LT(bin.db_spl, -200.0);
    }
  }
  EXPECT_FALSE(result.present);
}

// A newborn's recording with an artefact dropped, to the last bit: the page's build must give
// the same, since every number of the recording comes from IEEE-exact arithmetic.
TEST(RecordFrequency, GivesPinnedBits) {
  RecordingSetup setup = Fixed(kRecordingConditions[2], 64, 3);
  setup.spectrum = true;
  const FrequencyResult result = RecordFrequency(At(3000.0, EarEmission{5.0, 0.3}), setup, 1);
  EXPECT_EQ(result.dp_db_spl, 0x1.6611c6b79cdc5p+2);
  EXPECT_EQ(result.noise_db_spl, 0x1.08e4cbb2d7c8ep+2);
  EXPECT_EQ(result.rejected, 1);
  EXPECT_EQ(result.spectrum[3].db_spl, 0x1.2f520b8ef329ep+3);
}

// Averaging N buffers lowers the noise floor by 10 log10(N), from the condition's level of one
// buffer at 2f1-f2; the newborn's loud buffers are dropped on the way.
TEST(RecordFrequency, NoiseFloorFallsThreeDbPerDoublingFromTheStatedSpectrum) {
  constexpr int kSeeds = 40;
  for (const RecordingCondition& condition : kRecordingConditions) {
    for (const double f2_hz : {2000.0, 4000.0}) {
      SCOPED_TRACE(std::string(condition.name) + " at " + std::to_string(f2_hz));
      const double stated = NoiseLevelDbSpl(condition, PlacePrimaries(f2_hz, 1.22).dp_hz());
      std::vector<double> doublings;
      std::vector<double> floors;
      for (int buffers = 16, doubling = 0; buffers <= 1024; buffers *= 2, ++doubling) {
        double sum = 0.0;
        for (int seed = 1; seed <= kSeeds; ++seed) {
          sum += RecordFrequency(At(f2_hz), Fixed(condition, buffers, seed), 0).noise_db_spl;
        }
        const double floor = sum / kSeeds;
        EXPECT_NEAR(floor, stated - 10.0 * std::log10(buffers), 2.0) << buffers << " buffers";
        doublings.push_back(doubling);
        floors.push_back(floor);
      }
      // The least-squares slope over the seven counts.
      const double n = static_cast<double>(floors.size());
      double sx = 0, sy = 0, sxx = 0, sxy = 0;
      for (std::size_t i = 0; i < floors.size(); ++i) {
        sx += doublings[i];
        sy += floors[i];
        sxx += doublings[i] * doublings[i];
        sxy += doublings[i] * floors[i];
      }
      const double slope = (n * sxy - sx * sy) / (n * sxx - sx * sx);
      EXPECT_NEAR(-slope, kThreeDbPerDoubling, 0.5);
    }
  }
}

// An emission of known level (the system's distortion off, so that it is the only signal) is
// read within 1 dB on average once the SNR is 10 dB or more.
TEST(RecordFrequency, KnownEmissionIsMeasuredWithinOneDb) {
  constexpr int kSeeds = 200;
  const EarEmission emission{.level_db_spl = 0.0, .phase_cycles = 0.3};
  for (const int buffers : {16, 64, 256}) {
    SCOPED_TRACE(buffers);
    double error = 0.0;
    int counted = 0;
    for (int seed = 1; seed <= kSeeds; ++seed) {
      RecordingSetup setup = Fixed(kRecordingConditions[0], buffers, seed);
      setup.system_distortion_db_spl = kSilenceDbSpl;
      const FrequencyResult result = RecordFrequency(At(4000.0, emission), setup, 0);
      if (result.snr_db < 10.0) continue;
      error += result.dp_db_spl - emission.level_db_spl;
      ++counted;
    }
    ASSERT_GT(counted, kSeeds / 2);
    EXPECT_NEAR(error / counted, 0.0, 1.0);
  }
}

// Noise alone: the 2f1-f2 bin's power over the mean of 10 neighbours' is F(2, 20)-distributed,
// so SNR >= 6 dB has the chance (1 + 10^0.6 / 10)^-10 = 3.5 %.
TEST(RecordFrequency, NoiseAloneReachesSixDbAsOftenAsItsStatisticsPredict) {
  const double predicted = std::pow(1.0 + std::pow(10.0, 0.6) / 10.0, -10.0);
  int reached = 0;
  int trials = 0;
  for (int seed = 1; seed <= 500; ++seed) {
    for (int index = 0; index < 4; ++index) {
      RecordingSetup setup = Fixed(kRecordingConditions[1], 64, seed);
      setup.system_distortion_db_spl = kSilenceDbSpl;
      const FrequencyResult result = RecordFrequency(At(2000.0 + 1000.0 * index), setup, index);
      if (result.snr_db >= 6.0) ++reached;
      ++trials;
    }
  }
  EXPECT_NEAR(static_cast<double>(reached) / trials, predicted, 0.015);
}

// The newborn's loud buffers are dropped (and counted), and what is left reads as the same
// recording without them.
TEST(RecordFrequency, ArtefactRejectionDropsTheLoudBuffers) {
  const RecordingCondition& newborn = kRecordingConditions[2];
  RecordingCondition calm = newborn;
  calm.artefact_probability = 0.0;
  const EarEmission emission{.level_db_spl = 10.0, .phase_cycles = 0.1};
  int rejected = 0;
  int recorded = 0;
  for (int seed = 1; seed <= 50; ++seed) {
    SCOPED_TRACE(seed);
    const FrequencyResult with =
        RecordFrequency(At(3000.0, emission), Fixed(newborn, 256, seed), 0);
    const FrequencyResult without =
        RecordFrequency(At(3000.0, emission), Fixed(calm, 256, seed), 0);
    EXPECT_EQ(with.buffers, 256);
    EXPECT_NEAR(with.dp_db_spl, without.dp_db_spl, 2.0);
    EXPECT_NEAR(with.noise_db_spl, without.noise_db_spl, 2.0);
    EXPECT_EQ(without.rejected, 0);
    rejected += with.rejected;
    recorded += with.buffers + with.rejected;
  }
  EXPECT_NEAR(static_cast<double>(rejected) / recorded, newborn.artefact_probability, 0.01);
}

// The stopping rules: an emission well above the noise stops at the fewest buffers; noise alone
// that stays above the stopping floor runs to the time-out, which a time-out given instead
// shortens.
TEST(RecordFrequency, StopsByTheScreeningRules) {
  RecordingSetup setup;
  setup.condition = kRecordingConditions[2];
  const FrequencyResult strong = RecordFrequency(At(4000.0, EarEmission{20.0, 0.0}), setup, 0);
  EXPECT_EQ(strong.buffers, kScreening.minimum_buffers);
  EXPECT_TRUE(strong.present);

  for (NoiseAnchor& anchor : setup.condition.spectrum) anchor.db_spl = 20.0;
  setup.condition.artefact_probability = 0.0;
  setup.system_distortion_db_spl = kSilenceDbSpl;
  const FrequencyResult low = RecordFrequency(At(2000.0), setup, 0);
  EXPECT_DOUBLE_EQ(low.seconds, kScreening.time_out_low_seconds);
  const FrequencyResult high = RecordFrequency(At(4000.0), setup, 0);
  EXPECT_DOUBLE_EQ(high.seconds, kScreening.time_out_high_seconds);
  setup.duration.time_out_seconds = 1.0;
  EXPECT_DOUBLE_EQ(RecordFrequency(At(2000.0), setup, 0).seconds, 1.0);
}

}  // namespace
}  // namespace tartini::probe
