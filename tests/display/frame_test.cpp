#include "display/frame.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <ostream>
#include <random>
#include <string>
#include <vector>

#include "display/colours.h"
#include "display/pixel_rows.h"
#include "display/view_table.h"
#include "display/views.h"
#include "display_fixture.h"
#include "platform/failure.h"

namespace {

using FrameTest = DisplayTest;

constexpr Rgb kOrangeOverGreen{255, 0, 0};

// A row is the zero line plus the value rounded, halves to even, as one exact sum saturated
// once to the signed 32-bit range: the same bounds above and below the zero line.
TEST(PixelRows, RoundHalvesToEvenAndSaturateTheExactSum) {
  constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();
  constexpr std::int32_t kMin = std::numeric_limits<std::int32_t>::min();
  constexpr long double kInf = std::numeric_limits<long double>::infinity();
  struct Case {
    std::int32_t base;
    long double v;
    std::int32_t row;
  };
  const std::vector<Case> cases = {
      {200, 0.5L, 200},
      {200, 1.5L, 202},
      {200, 2.5L, 202},
      {200, -0.5L, 200},
      {200, -1.5L, 198},
      {200, 0.4999L, 200},
      {200, -3.7L, 196},
      {200, 2147483446.5L, 2147483646},
      {200, 2147483447.4L, kMax},
      {200, 2147483447.5L, kMax},
      {200, 1e30L, kMax},
      {200, kInf, kMax},
      {200, -2147483846.5L, kMin + 2},
      {200, -2147483847.5L, kMin},
      {200, -2147483848.0L, kMin},
      {200, -2147483849.0L, kMin},
      {200, -1e30L, kMin},
      {200, -1e4000L, kMin},
      {200, -kInf, kMin},
      {200, std::numeric_limits<long double>::quiet_NaN(), 200},
      {-5, -1e30L, kMin},
      {kMax, -kInf, kMin},
      {kMin, kInf, kMax},
  };
  for (const Case& c : cases) EXPECT_EQ(RowOf(c.base, c.v), c.row) << c.base << " " << double(c.v);

  // Inside the limits the rounding is llrintl's, halves and all.
  std::mt19937_64 random(99);
  std::uniform_int_distribution<std::int64_t> whole(-(std::int64_t{1} << 39),
                                                    std::int64_t{1} << 39);
  std::uniform_int_distribution<int> eighths(0, 7);
  for (int i = 0; i < 200000; ++i) {
    const long double v = static_cast<long double>(whole(random)) + eighths(random) / 8.0L;
    ASSERT_EQ(RoundToPixels(v), std::llrint(v)) << double(v);
    ASSERT_EQ(RoundToPixels(v * 1e-6L), std::llrint(v * 1e-6L)) << double(v);
  }

  EXPECT_EQ(OffsetRow(200, std::numeric_limits<std::int64_t>::max()), kMax);
  EXPECT_EQ(OffsetRow(200, std::numeric_limits<std::int64_t>::min()), kMin);
}

// A steep segment between a row saturated below and one saturated above crosses the rows
// halfway between the two bounds, just above the raster: every visible pixel of it lies in the
// first column and none in the second. Saturating before adding the zero line moved the
// midpoint 100 rows down, and the rows above it into the next column.
TEST_F(FrameTest, SegmentBetweenSaturatedRowsStaysInItsColumn) {
  Baseline = kZeroLine;
  Velo1[300] = {1e300, 0};
  Velo1[301] = {-1e300, 0};
  CurveRows rows;
  ComputeCurveRows(dmWave1, rows);
  ASSERT_EQ(rows[300], std::numeric_limits<std::int32_t>::max());
  ASSERT_EQ(rows[301], std::numeric_limits<std::int32_t>::min());

  const Surface before = surface;
  XorCurve(surface, dmWave1);
  for (int y = 0; y < kHeight; ++y) {
    EXPECT_NE(surface.Pixel(300, y), before.Pixel(300, y)) << "row " << y;
    EXPECT_EQ(surface.Pixel(301, y), before.Pixel(301, y)) << "row " << y;
  }
}

TEST_F(FrameTest, CurveValuesFollowTheRoundingRules) {
  struct Case {
    const char* what;
    TDrawMode draw_mode;
    std::function<void()> set_up;
    std::int32_t row;
  };
  const std::vector<Case> cases = {
      // P(16) = (-3.8e-16, 1), so Re((-0.25, -1.5) * P(16)) = 1.5 + 9.6e-17: the real part
      // rounds to 1.5 as a double, so the scaled 10.5 goes to 10; unrounded it would be 11.
      {"F1 real part rounded to a double", dmWave1,
       [] {
         Velo1[0] = {-0.25, -1.5};
         Phase1 = 16;
       },
       210},
      // Products near 4e15 that cancel to about -12.7 and 10: each is rounded to 64 bits before
      // the subtraction, which moves the difference by about 2^-12, across a half pixel here.
      // (A wider format, such as a 128-bit long double, gives rows 110 and 269.)
      {"F1 products rounded to 64 bits before they cancel", dmWave1,
       [] {
         Velo1[0] = {4946046865298853, 3304842857540421.5};
         Phase1 = 10;
       },
       111},
      {"F1 products rounded to 64 bits, other side", dmWave1,
       [] {
         Velo1[0] = {5657150875399215, 3779987366428205.5};
         Phase1 = 10;
       },
       270},
      {"F2 halves to even", dmWave2,
       [] {
         Velo2[0] = {-0.5, 0};
       },
       196},
      // 1.5 + 2^-60 rounds to 1.5 once the four products are summed.
      {"Sum rounds h to a double once", dmSum,
       [] {
         Velo1[0] = {1.5, 0};
         Velo2[0] = {0x1p-60, 0};
       },
       210},
      {"Sum^3 with h = 2", dmSumCube,
       [] {
         Velo1[0] = {2, 0};
       },
       200},
      {"Sum^3 with h = -10", dmSumCube,
       [] {
         Velo1[0] = {-10, 0};
       },
       190},
      // The double nearest 0.04 is a little above it: 62.5 * it is 2.5 + 5e-17 in extended
      // precision, so it rounds up, where a double product would have been 2.5 and gone to 2.
      {"Source scale in extended precision", dmSource,
       [] {
         Source[0] = {62.5, 0};
       },
       203},
      {"2F1-F2 after three quarters of a turn", dmDP,
       [] {
         VeloDP[0] = {0, 1e-4};
         PhaseDP = 48;  // P = (cos, sin) of 3 pi / 2: Re = -1e-4 * -1
       },
       220},
  };
  for (const Case& c : cases) {
    ResetWaveState();
    BuildPhaseTable();
    Baseline = 200;
    c.set_up();
    CurveRows rows;
    ComputeCurveRows(c.draw_mode, rows);
    EXPECT_EQ(rows[0], c.row) << c.what;
    EXPECT_EQ(rows[1], 200) << c.what;
  }
}

TEST_F(FrameTest, F1WithUnitValuesDrawsRow207ThenRow204) {
  Velo1.fill({1, 0});
  StartView(dmWave1, surface, timer);
  const Surface band = surface;

  // Phase 0: a segment on column 0 from the zero line down to row 206, then row 207 up to the
  // last end point (631, 207), which is not drawn.
  Tick();
  Surface expected = band;
  for (int y = 200; y <= 206; ++y) EXPECT_EQ(surface.Pixel(0, y), kOrangeOverGreen) << y;
  for (int x = 0; x <= 630; ++x) EXPECT_EQ(surface.Pixel(x, 207), kOrangeOverGreen) << x;
  EXPECT_EQ(surface.Pixel(631, 207), kGreen);
  EXPECT_EQ(surface.Pixel(1, 206), kGreen);
  EXPECT_EQ(Phase1, 0);

  // Phase 10: 200 + round(7 cos(10 pi / 32)) = 204.
  Tick();
  EXPECT_EQ(Phase1, 10);
  for (int y = 200; y <= 203; ++y) EXPECT_EQ(surface.Pixel(0, y), kOrangeOverGreen) << y;
  for (int x = 0; x <= 630; ++x) EXPECT_EQ(surface.Pixel(x, 204), kOrangeOverGreen) << x;
  EXPECT_EQ(surface.Pixel(5, 207), kGreen) << "the first curve is erased";
  EXPECT_EQ(surface.Pixel(0, 206), kGreen);
}

TEST_F(FrameTest, SumCubeOfTwoLiesOnTheZeroLine) {
  Velo1.fill({2, 0});
  StartView(dmSumCube, surface, timer);
  Tick();
  // The band of 8 * 0.01 has no pixel; the lime curve lies on row 200, over silver.
  for (int x = 0; x <= 630; ++x) EXPECT_EQ(surface.Pixel(x, 200), (Rgb{192, 63, 192})) << x;
  EXPECT_EQ(surface.Pixel(631, 200), kSilver);
  EXPECT_EQ(surface.Pixel(0, 199), kSilver);
}

TEST_F(FrameTest, TicksWithoutAViewDrawNothingAndChangeNothing) {
  FillTravellingWaves();
  for (const TDrawMode draw_mode :
       {dmNone, static_cast<TDrawMode>(7), static_cast<TDrawMode>(-1)}) {
    for (const bool first_frame : {false, true}) {
      DrawMode = draw_mode;
      FirstFrame = first_frame;
      Phase1 = 3, Phase2 = 4, PhaseDP = 5;
      Step1 = 10, Step2 = 12, StepDP = 8;
      Baseline = 0;
      const Surface before = surface;
      DrawFrame(surface);
      EXPECT_EQ(Differences(surface, before), "");
      EXPECT_FALSE(surface.NeedsRepaint());
      EXPECT_EQ(FirstFrame, first_frame);
      EXPECT_EQ(Phase1, 3);
      EXPECT_EQ(Phase2, 4);
      EXPECT_EQ(PhaseDP, 5);
      EXPECT_EQ(Baseline, 200);
      EXPECT_EQ(surface.pen_mode(), PenMode::kXor);
    }
  }
}

TEST_F(FrameTest, FirstFrameDrawsWithoutErasingOrAdvancing) {
  FillTravellingWaves();
  StartView(dmSum, surface, timer);
  const Surface band = surface;
  Phase1 = 7;  // whatever the phases hold, the first frame draws them
  Phase2 = 9;
  Tick();
  EXPECT_FALSE(FirstFrame);
  EXPECT_EQ(Phase1, 7);
  EXPECT_EQ(Phase2, 9);
  EXPECT_EQ(Differences(surface, WithCurve(band, dmSum)), "");
  Tick();
  EXPECT_EQ(Phase1, 17);
  EXPECT_EQ(Phase2, 21);
}

void FillTravelling() {
  FillTravellingWaves();
}

// Tables the views draw, named for the test's name.
struct Tables {
  const char* name;
  void (*fill)();
};
constexpr Tables kTravelling{"travelling", FillTravelling};
constexpr Tables kHuge{"huge", FillHugeWaves};

struct OneCurveCase {
  TDrawMode draw_mode;
  Tables tables;
};

// "sum_huge": the view's action word and the tables, the same on every platform.
std::string NameOf(const OneCurveCase& c) {
  return std::string(ViewOf(c.draw_mode).word) + "_" + c.tables.name;
}
void PrintTo(const OneCurveCase& c, std::ostream* out) {
  *out << NameOf(c);
}

class OneCurveAfterEveryTick : public DisplayTest,
                               public ::testing::WithParamInterface<OneCurveCase> {};

// The erase pass must return every pixel the previous curve changed, bands included, so after
// each tick the surface is the bands plus exactly the current curve. The data sets give curves
// with steep reversals, and curves that jump between saturated rows and small values.
TEST_P(OneCurveAfterEveryTick, OfEachView) {
  GetParam().tables.fill();
  // Leave bands and a stale curve of other views on the surface first.
  StartView(dmSumCube, surface, timer);
  Tick();
  StartView(dmWave2, surface, timer);
  Tick();
  Tick();
  StartView(GetParam().draw_mode, surface, timer);
  const Surface bands = surface;

  bool saw_curve = false;
  for (int tick = 1; tick <= 70; ++tick) {
    Tick();
    const Surface expected = WithCurve(bands, DrawMode);
    ASSERT_EQ(Differences(surface, expected), "") << "tick " << tick;
    saw_curve = saw_curve || !Differences(surface, bands).empty();
  }
  EXPECT_TRUE(saw_curve);
}

INSTANTIATE_TEST_SUITE_P(
    Views, OneCurveAfterEveryTick,
    ::testing::Values(OneCurveCase{dmWave1, kTravelling}, OneCurveCase{dmWave2, kTravelling},
                      OneCurveCase{dmSum, kTravelling}, OneCurveCase{dmSumCube, kTravelling},
                      OneCurveCase{dmSource, kTravelling}, OneCurveCase{dmDP, kTravelling},
                      OneCurveCase{dmWave1, kHuge}, OneCurveCase{dmSum, kHuge},
                      OneCurveCase{dmSumCube, kHuge}, OneCurveCase{dmSource, kHuge},
                      OneCurveCase{dmDP, kHuge}),
    [](const ::testing::TestParamInfo<OneCurveCase>& info) { return NameOf(info.param); });

// The erase draws the curve the tables and phases give at the erase: tables changed between two
// ticks leave the curve of the old ones on the surface, in every view.
TEST_F(FrameTest, TablesChangedBetweenTicksAreErasedAsTheyAreNow) {
  for (int mode = dmWave1; mode <= dmDP; ++mode) {
    SCOPED_TRACE(mode);
    FillTravellingWaves();
    ClearImage(surface, kWidth, kHeight);
    StartView(TDrawMode(mode), surface, timer);
    Tick();
    Tick();
    const Surface shown = surface;
    FillTravellingWaves(0.5);
    if (mode == dmSource) ComputeSource();
    const ViewRecord& view = ViewOf(TDrawMode(mode));
    const Surface erased = WithCurve(shown, DrawMode);
    for (int i = 0; i < view.phase_count; ++i)
      AdvancePhase(*view.phases[i].phase, *view.phases[i].step);
    const Surface expected = WithCurve(erased, DrawMode);
    for (int i = 0; i < view.phase_count; ++i) {
      *view.phases[i].phase = (*view.phases[i].phase + 64 - *view.phases[i].step) % 64;
    }
    Tick();
    EXPECT_EQ(Differences(surface, expected), "");
  }
}

TEST_F(FrameTest, PeriodsFollowTheSteps) {
  FillTravellingWaves();
  const std::vector<std::pair<TDrawMode, int>> periods = {
      {dmWave1, 32}, {dmWave2, 16}, {dmSum, 32}, {dmSumCube, 32}, {dmSource, 8}, {dmDP, 8}};
  for (const auto& [draw_mode, period] : periods) {
    StartView(draw_mode, surface, timer);
    Tick();
    const Surface first = surface;
    for (int tick = 1; tick < period; ++tick) {
      Tick();
      EXPECT_NE(Differences(surface, first), "") << draw_mode << " tick " << tick;
    }
    Tick();
    EXPECT_EQ(Differences(surface, first), "") << draw_mode;
  }
}

TEST_F(FrameTest, ClearThenPauseLeavesOneStaleCurve) {
  FillTravellingWaves();
  StartView(dmWave1, surface, timer);
  Tick();
  Tick();
  Tick();  // the curve of phase 20 is on the surface
  StopAndClear(surface, timer, kWidth, kHeight);
  EXPECT_FALSE(timer.IsRunning());
  Tick();  // stopped: nothing happens
  Surface silver(kWidth, kHeight);
  ClearImage(silver, kWidth, kHeight);
  EXPECT_EQ(Differences(surface, silver), "");

  TogglePause(timer);
  EXPECT_TRUE(timer.IsRunning());
  Phase1 = 20;
  const Surface stale = WithCurve(silver, dmWave1);
  for (const int phase : {30, 40, 50}) {
    Tick();
    EXPECT_EQ(Phase1, phase);
    EXPECT_EQ(Differences(surface, WithCurve(stale, dmWave1)), "") << phase;
  }
  TogglePause(timer);
  EXPECT_FALSE(timer.IsRunning());
}

TEST_F(FrameTest, HugeValuesSaturateAndFillTheirColumns) {
  // Entries whose values leave the 32-bit row range, or even the double range after scaling.
  Velo1.fill({1e300, -1e300});
  Velo2.fill({-1e308, 1e308});
  VeloDP.fill({1e-300, 2e4});  // 2F1-F2 saturates from about 10737
  for (const TDrawMode draw_mode : {dmWave1, dmWave2, dmSum, dmSumCube, dmDP}) {
    ClearImage(surface, kWidth, kHeight);
    StartView(draw_mode, surface, timer);
    const Surface bands = surface;
    for (int y = 0; y < kHeight; ++y) ASSERT_NE(surface.Pixel(300, y), kSilver) << y;
    for (int tick = 0; tick < 5; ++tick) Tick();
    EXPECT_EQ(Differences(surface, WithCurve(bands, draw_mode)), "") << draw_mode;
  }
  EXPECT_THROW(StartView(dmSource, surface, timer), Failure);
}

}  // namespace
