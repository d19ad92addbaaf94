// The manual page and the help texts state the defaults and ranges the commands apply.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "cochlea/generation.h"
#include "cochlea/number_text.h"
#include "cochlea/setting_ranges.h"
#include "cochlea/sweep_plan.h"
#include "commands.h"
#include "support/file_bytes.h"

namespace {

namespace cochlea = tartini::cochlea;
using cochlea::MessageNumber;
using cochlea::RangeText;

TEST(ManualPage, StatesTheDefaultsAndRangesTheCommandsApply) {
  const std::string page = ReadBytes(TARTINI_MANUAL_PAGE);
  ASSERT_FALSE(page.empty()) << TARTINI_MANUAL_PAGE;
  const cochlea::GenerationSettings defaults;
  const cochlea::SettingRanges& ranges = cochlea::kSettingRanges;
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
  };
  for (const std::string& phrase : phrases) {
    EXPECT_NE(page.find(phrase), std::string::npos) << "not in the manual page: " << phrase;
  }
}

TEST(HelpTexts, LeaveNoValueUnfilled) {
  for (const auto run : {RunCheck, RunRender, RunGenerate, RunSweep, RunListen}) {
    std::ostringstream out;
    std::ostringstream err;
    ASSERT_EQ(run({"--help"}, out, err), 0);
    EXPECT_EQ(out.str().find('{'), std::string::npos) << out.str();
  }
}

}  // namespace
