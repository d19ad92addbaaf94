// A session that compares sets keeps the display factors of its first set for the source and
// the 2F1-F2 wave, while the primaries are normalised per set.
#include <gtest/gtest.h>

#include <cmath>

#include "cochlea/generation.h"
#include "wave/wave_state.h"

namespace tartini::cochlea {
namespace {

TEST(KeptDisplayFactors, OwnFactorsWhenNoneIsKept) {
  const GeneratedWaves waves = GenerateWaves({});
  EXPECT_GT(waves.summary.dp_factor, 0.0);
  EXPECT_EQ(waves.summary.source_scale, 1.0);
}

TEST(KeptDisplayFactors, LaterSetKeepsTheFirstSetsFactors) {
  const GenerationSummary first = GenerateWaves({}).summary;
  GenerationSettings later;
  later.ratio = 1.4;  // a much weaker emission
  const GenerationSummary own = GenerateWaves(later).summary;
  later.fixed_dp_factor = first.dp_factor;
  later.fixed_source_primary_factor = first.primary_factor;
  const GeneratedWaves kept = GenerateWaves(later);

  EXPECT_EQ(kept.summary.primary_factor, own.primary_factor);
  EXPECT_EQ(kept.summary.dp_factor, first.dp_factor);
  const double relative = first.primary_factor / own.primary_factor;
  EXPECT_DOUBLE_EQ(kept.summary.source_scale, relative * relative * relative);
  // The 2F1-F2 table is the physical wave times the kept factor.
  const int peak = kept.summary.dp.index;
  const TComplex physical = GenerateWaves({.ratio = 1.4, .raw = true}).tables[kVeloDPFile][peak];
  const TComplex& shown = kept.tables[kVeloDPFile][peak];
  EXPECT_DOUBLE_EQ(shown.re, physical.re * first.dp_factor);
  EXPECT_DOUBLE_EQ(shown.im, physical.im * first.dp_factor);
}

TEST(KeptDisplayFactors, RawSetsIgnoreKeptFactors) {
  const GenerationSummary raw =
      GenerateWaves({.raw = true, .fixed_dp_factor = 5.0, .fixed_source_primary_factor = 2.0})
          .summary;
  EXPECT_EQ(raw.dp_factor, 1.0);
  EXPECT_EQ(raw.source_scale, 1.0);
}

TEST(SourceScale, ScalesTheComputedSource) {
  ResetWaveState();
  Velo1[0] = {2.0, 0.0};
  Velo2[0] = {3.0, 0.0};
  ComputeSource();
  EXPECT_EQ(Source[0].re, 12.0);
  SourceScale = 0.5;
  ComputeSource();
  EXPECT_EQ(Source[0].re, 6.0);
  ResetWaveState();
  EXPECT_EQ(SourceScale, 1.0);
}

}  // namespace
}  // namespace tartini::cochlea
