// The manual page and the help texts state the defaults and ranges the commands apply.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "cochlea/generation.h"
#include "cochlea/level_model.h"
#include "cochlea/level_sweep.h"
#include "cochlea/number_text.h"
#include "cochlea/setting_ranges.h"
#include "cochlea/sweep_plan.h"
#include "cochlea/tuning.h"
#include "commands.h"
#include "listen_options.h"
#include "probe/analysis_bins.h"
#include "probe/measurement.h"
#include "probe/screening_rules.h"
#include "support/file_bytes.h"
#include "tone_samples.h"
#include "wave/wave_state.h"

namespace {

namespace cochlea = tartini::cochlea;
using cochlea::MessageNumber;
using cochlea::RangeText;
namespace probe = tartini::probe;

// The text as the page spells it: roff writes a minus sign as backslash-minus.
std::string Roff(std::string text) {
  for (std::size_t at = text.find('-'); at != std::string::npos; at = text.find('-', at + 2)) {
    text.insert(at, "\\");
  }
  return text;
}

TEST(ManualPage, StatesTheDefaultsAndRangesTheCommandsApply) {
  const std::string page = ReadBytes(TARTINI_MANUAL_PAGE);
  ASSERT_FALSE(page.empty()) << TARTINI_MANUAL_PAGE;
  const cochlea::GenerationSettings defaults;
  const cochlea::SettingRanges& ranges = cochlea::kSettingRanges;
  const std::string levels = RangeText({cochlea::kLowestLevelDbSpl, cochlea::kHighestLevelDbSpl});
  const cochlea::StimulusLevels l1_l2;
  const cochlea::IoSweep io;
  const std::string primaries = "Defaults: f1 = " + MessageNumber(defaults.f1_hz) +
                                " Hz, f2/f1 = " + MessageNumber(defaults.ratio);
  const std::vector<std::string> phrases = {
      primaries + ", damping " + MessageNumber(defaults.damping) + ".",  // generate
      primaries + " (the",                                               // listen
      "frequency of the lower primary, " + RangeText(ranges.f1_hz) + ";",
      "f2/f1, " + RangeText(ranges.ratio) + "\n",
      "relative damping of the partition, " + RangeText(ranges.damping) + "\n",
      "stiffness in per cent, " + RangeText(ranges.roughness_percent) + "\n",
      "(default " + MessageNumber(cochlea::kDefaultSweepF2Hz) + " Hz;",
      "(default " + MessageNumber(cochlea::kDefaultSweepRatio) + ").",
      "at most " + std::to_string(cochlea::kMaxSweepPoints) + " points.",
      "followed by " + std::to_string(kPlaces) + " lines",      // check
      std::to_string(kPlaces) + " places is well conditioned",  // generate
      Roff("levels in the ear canal, " + levels + " dB SPL (default " +
           MessageNumber(l1_l2.l1_db_spl) + " and " + MessageNumber(l1_l2.l2_db_spl)),
      "(default " + MessageNumber(io.f2_hz) + " Hz) and",  // sweep --l2
      "(default " + MessageNumber(io.ratio) + "), with L1",
      "(L1 = " + MessageNumber(cochlea::kScissorsSlope) + " L2 + " +
          MessageNumber(cochlea::kScissorsOffsetDb) + " dB",
      "(default PLACE_HZ / " + MessageNumber(cochlea::kTuningFromDivisor) + ")",  // sweep --tuning
      "(default " + MessageNumber(cochlea::kTuningToFactor) + " PLACE_HZ)",
      "(default " + std::to_string(cochlea::TuningSweep{}.per_octave) + ")",
      "(" + std::to_string(kToneSampleRate) + " Hz",  // listen
      MessageNumber(kDefaultSeconds) + " seconds (" +
          RangeText({kShortestSeconds, kLongestSeconds}) + ")",
      Roff(RangeText({kQuietestLevelDbfs, kLoudestLevelDbfs}) + " (default " +
           MessageNumber(kDefaultLevelDbfs) + ")"),
      Roff(MessageNumber(LoudestLevelDbfs(2)) + " dBFS"),
      "of " + std::to_string(probe::kBufferSamples) + " samples at " +  // measure
          MessageNumber(probe::kSampleRateHz) + " Hz (" +
          MessageNumber(probe::kBufferSeconds * 1000.0) + " ms, " + MessageNumber(probe::kBinHz) +
          " Hz bins;",
      "(1 to " + std::to_string(probe::kMaxBuffers) + " averaged buffers",
      "after at least " + std::to_string(probe::kScreening.minimum_buffers),
      Roff("(" + MessageNumber(probe::kScreening.system_distortion_db_spl) + " dB SPL)"),
      "mean power of " + std::to_string(probe::kNoiseBinsEachSide) + " bins on each side",
  };
  for (const std::string& phrase : phrases) {
    EXPECT_NE(page.find(phrase), std::string::npos) << "not in the manual page: " << phrase;
  }
}

TEST(HelpTexts, LeaveNoValueUnfilled) {
  for (const auto run : {RunCheck, RunRender, RunGenerate, RunSweep, RunListen, RunMeasure}) {
    std::ostringstream out;
    std::ostringstream err;
    ASSERT_EQ(run({"--help"}, out, err), 0);
    EXPECT_EQ(out.str().find('{'), std::string::npos) << out.str();
  }
}

}  // namespace
