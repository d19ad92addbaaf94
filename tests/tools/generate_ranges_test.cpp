#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <sstream>
#include <string>
#include <vector>

#include "cochlea/generation.h"
#include "cochlea/summary.h"
#include "generate_options.h"

using namespace tartini::cochlea;

namespace {

std::string Text(double value) {
  std::ostringstream text;
  text.precision(17);
  text << value;
  return text.str();
}

std::vector<std::string> Words(double f1, double ratio, double damping, double roughness) {
  return {"--f1",      Text(f1),      "--ratio",     Text(ratio),
          "--damping", Text(damping), "--roughness", Text(roughness)};
}

bool AllFinite(const TWaveTable& table) {
  for (const TComplex& z : table) {
    if (!std::isfinite(z.re) || !std::isfinite(z.im)) return false;
  }
  return true;
}

double Peak(const TWaveTable& table) {
  double peak = 0.0;
  for (const TComplex& z : table) peak = std::max(peak, std::hypot(z.re, z.im));
  return peak;
}

// Every corner of the accepted ranges gives finite waves that look like the model's: each
// primary peaks on the stapes side of its characteristic place (the damping and roughness can
// only move the peak towards the stapes), and the summary holds no value JSON cannot carry.
TEST(GenerateRanges, EveryCornerGivesFiniteSensibleWaves) {
  // The highest f1 whose f2 still lies in the cochlea at the largest ratio.
  const double f1_high_at_high_ratio = 13784.0;
  struct Corner {
    double f1;
    double ratio;
  };
  const std::vector<Corner> frequency_corners = {
      {kF1Range.low, kRatioRange.low},
      {kF1Range.low, kRatioRange.high},
      {kF1Range.high, kRatioRange.low},
      {f1_high_at_high_ratio, kRatioRange.high},
  };
  for (const Corner& corner : frequency_corners) {
    for (const double damping : {kDampingRange.low, kDampingRange.high}) {
      for (const double roughness : {kRoughnessRange.low, kRoughnessRange.high}) {
        const std::vector<std::string> words = Words(corner.f1, corner.ratio, damping, roughness);
        SCOPED_TRACE(testing::PrintToString(words));
        const GenerateParse parse = ParseGenerateOptions(words);
        ASSERT_EQ(parse.error, "");
        const GeneratedWaves waves = GenerateWaves(parse.options.settings);
        const GenerationSummary& s = waves.summary;

        for (const TWaveTable& table : waves.tables) {
          EXPECT_TRUE(AllFinite(table));
          EXPECT_GT(Peak(table), 0.0);
        }
        const std::string json = SummaryJson(s);
        EXPECT_EQ(json.find("nan"), std::string::npos) << json;
        EXPECT_EQ(json.find("inf"), std::string::npos) << json;
        EXPECT_TRUE(std::isfinite(s.emission.level_db) && std::isfinite(s.dp_factor));
        const double one_place_mm = 35.0 / kPlaces;
        EXPECT_LE(s.v1.place_mm, s.cf_place_f1_mm + one_place_mm);
        EXPECT_LE(s.v2.place_mm, s.cf_place_f2_mm + one_place_mm);
      }
    }
  }
}

TEST(GenerateRanges, JustBeyondEachEndIsRefusedWithTheRange) {
  struct Case {
    ModelOptionRange range;
    double beyond_low;
    double beyond_high;
  };
  const std::vector<Case> cases = {
      {kF1Range, 99.99, 16000.01},
      {kRatioRange, 1.0099, 1.5001},
      {kDampingRange, 0.0499, 10.001},
      {kRoughnessRange, -1e-9, 20.001},
  };
  for (const Case& c : cases) {
    for (const double value : {c.beyond_low, c.beyond_high}) {
      const std::string word = Text(value);
      SCOPED_TRACE(std::string(c.range.option) + " " + word);
      const std::string error = ParseGenerateOptions({std::string(c.range.option), word}).error;
      EXPECT_NE(error.find(std::string(c.range.option) + " must lie from "), std::string::npos)
          << error;
      EXPECT_NE(error.find("'" + word + "'"), std::string::npos) << error;
    }
  }
  // The levels too: the message names the option and the value as typed, which a message
  // printed with six digits would give as "100".
  for (const std::string option : {"--l1", "--l2"}) {
    for (const std::string word : {"-10.0000001", "100.0000001"}) {
      SCOPED_TRACE(option + " " + word);
      EXPECT_EQ(ParseGenerateOptions({option, word}).error,
                option + " must lie from -10 to 100 dB SPL, not '" + word + "'");
    }
  }
  // What wrote NaN into the files before the damping had a range.
  EXPECT_NE(ParseGenerateOptions({"--damping", "1e-308"}).error, "");
}

}  // namespace
