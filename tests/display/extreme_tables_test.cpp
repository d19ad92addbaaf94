// A property over random tables with extreme values: whatever finite doubles the wave files
// hold, every view starts (or, for Source, fails with an overflow and changes nothing) and
// after every tick exactly one curve is on the surface: the picture right after the start with
// the current curve XOR-drawn on it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cfloat>
#include <ostream>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "display/views.h"
#include "display_fixture.h"
#include "platform/failure.h"
#include "support/animation_state.h"

namespace {

// Values that reach the limits somewhere: rows that saturate in one view or another (about
// 2.7e8 for the F1 band, 10737 for 2F1-F2, 5988 for the Sum^3 sum), moduli and cubes that leave
// the double range, the smallest normal and subnormal numbers and both zeros.
const std::vector<double> kExtremes = {
    1e300,   -1e300, DBL_MAX, -DBL_MAX, 1e154,    -3e102,       2.7e8,         -3.07e8, 5.4e10,
    10737.0, 5988.0, 1e-300,  DBL_MIN,  -DBL_MIN, DBL_TRUE_MIN, -DBL_TRUE_MIN, 0.0,     -0.0,
};

// Extremes whose products Velo1 * Velo1 * conj(Velo2) stay finite, so that the Source view
// starts and its curve meets them too.
const std::vector<double> kSourceSafeExtremes = {
    1e100, -1e100, 3e33, 2.7e8, -5.4e10, 10737.0, -5988.0, DBL_MIN, DBL_TRUE_MIN, -0.0, 0.0,
};

// About one value in three is extreme; the rest are ordinary amplitudes.
void FillTable(TWaveTable& table, const std::vector<double>& extremes, std::mt19937_64& random) {
  std::uniform_int_distribution<int> one_in_three(0, 2);
  std::uniform_int_distribution<std::size_t> pick(0, extremes.size() - 1);
  std::uniform_real_distribution<double> ordinary(-30.0, 30.0);
  const auto value = [&] {
    return one_in_three(random) == 0 ? extremes[pick(random)] : ordinary(random);
  };
  for (TComplex& z : table) {
    z.re = value();
    z.im = value();
  }
}

struct ExtremeCase {
  const char* what;
  std::uint64_t seed;
  const std::vector<double>* primary_extremes;  // of Velo1 and Velo2; VeloDP takes any
};
void PrintTo(const ExtremeCase& c, std::ostream* out) {
  *out << c.what;
}

class ExtremeTables : public DisplayTest, public ::testing::WithParamInterface<ExtremeCase> {
 protected:
  std::pair<AnimationState, bool> State() const {
    return {AnimationState::Current(), timer.IsRunning()};
  }

  static bool SamePixels(const Surface& a, const Surface& b) {
    return std::equal(a.Pixels().begin(), a.Pixels().end(), b.Pixels().begin());
  }
};

// Every view in turn on the same surface, so the bands and last curves of the earlier views stay
// under the later ones; each runs long enough for its longest period (32 frames) to come round.
TEST_P(ExtremeTables, EveryTickLeavesExactlyOneCurve) {
  constexpr int kTicksPerView = 34;
  std::mt19937_64 random(GetParam().seed);
  FillTable(Velo1, *GetParam().primary_extremes, random);
  FillTable(Velo2, *GetParam().primary_extremes, random);
  FillTable(VeloDP, kExtremes, random);

  for (const TDrawMode view : {dmWave1, dmWave2, dmSum, dmSumCube, dmSource, dmDP}) {
    SCOPED_TRACE("view " + std::to_string(view));
    const Surface before = surface;
    const auto state_before = State();
    try {
      StartView(view, surface, timer);
    } catch (const Failure& failure) {
      ASSERT_EQ(view, dmSource);
      ASSERT_NE(GetParam().primary_extremes, &kSourceSafeExtremes) << "finite products failed";
      EXPECT_STREQ(failure.what(), kMsgFloatOverflow);
      EXPECT_TRUE(SamePixels(surface, before)) << Differences(surface, before);
      EXPECT_TRUE(State() == state_before);
      continue;
    }
    const Surface bands = surface;
    for (int tick = 1; tick <= kTicksPerView; ++tick) {
      Tick();
      const Surface expected = WithCurve(bands, view);
      ASSERT_TRUE(SamePixels(surface, expected))
          << "tick " << tick << ": " << Differences(surface, expected);
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Seeds, ExtremeTables,
                         ::testing::Values(ExtremeCase{"AnyExtremes1", 1, &kExtremes},
                                           ExtremeCase{"AnyExtremes2", 2, &kExtremes},
                                           ExtremeCase{"AnyExtremes3", 3, &kExtremes},
                                           ExtremeCase{"SourceSafe1", 11, &kSourceSafeExtremes},
                                           ExtremeCase{"SourceSafe2", 12, &kSourceSafeExtremes},
                                           ExtremeCase{"SourceSafe3", 13, &kSourceSafeExtremes}),
                         [](const ::testing::TestParamInfo<ExtremeCase>& info) {
                           return info.param.what;
                         });

}  // namespace
