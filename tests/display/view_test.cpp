#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "display/colours.h"
#include "display/frame.h"
#include "display/views.h"
#include "display_fixture.h"
#include "platform/failure.h"

namespace {

using ViewsTest = DisplayTest;

struct ViewCase {
  const char* name;
  TDrawMode draw_mode;
  Rgb band;
  int half_height;  // of the band, for Velo1 = (3, 4), Velo2 = (0, 2), VeloDP = (0, 1e-4)
  bool resets_1, resets_2, resets_dp;
};

// |Velo1| = 5 and |Velo2| = 2: F1 5 * 8, F2 2 * 8, Sum 7 * 7, Sum^3 343 * 0.01 = 3.43,
// Source 50 * 0.04 = 2, 2F1-F2 1e-4 * 200000.
const std::vector<ViewCase> kViews = {
    {"F1", dmWave1, kGreen, 40, true, false, false},
    {"F2", dmWave2, kGreen, 16, false, true, false},
    {"Sum", dmSum, kGreen, 49, true, true, false},
    {"Sum^3", dmSumCube, kRed, 3, true, true, false},
    {"Source", dmSource, kWhite, 2, false, false, true},
    {"2F1-F2", dmDP, kRed, 20, false, false, true},
};

TEST_F(ViewsTest, EachViewDrawsItsBandAndSetsUpItsAnimation) {
  for (const ViewCase& view : kViews) {
    SCOPED_TRACE(view.name);
    ResetWaveState();
    BuildPhaseTable();
    ClearImage(surface, kWidth, kHeight);
    Velo1.fill({3, 4});
    Velo2.fill({0, 2});
    VeloDP.fill({0, 1e-4});
    Phase1 = 5, Phase2 = 6, PhaseDP = 7;
    Step1 = Step2 = StepDP = 1;
    FirstFrame = false;
    timer.Stop();
    surface.MarkRepainted();

    StartView(view.draw_mode, surface, timer);

    EXPECT_EQ(DrawMode, view.draw_mode);
    EXPECT_TRUE(timer.IsRunning());
    EXPECT_TRUE(FirstFrame);
    EXPECT_EQ(Baseline, 200);
    EXPECT_TRUE(surface.NeedsRepaint());
    EXPECT_EQ(Phase1, view.resets_1 ? 0 : 5);
    EXPECT_EQ(Step1, view.resets_1 ? 10 : 1);
    EXPECT_EQ(Phase2, view.resets_2 ? 0 : 6);
    EXPECT_EQ(Step2, view.resets_2 ? 12 : 1);
    EXPECT_EQ(PhaseDP, view.resets_dp ? 0 : 7);
    EXPECT_EQ(StepDP, view.resets_dp ? 8 : 1);

    const int a = view.half_height;
    for (const int x : {0, 317, 631}) {
      EXPECT_EQ(surface.Pixel(x, 200 - a - 1), kSilver) << x;
      EXPECT_EQ(surface.Pixel(x, 200 - a), view.band) << x;
      EXPECT_EQ(surface.Pixel(x, 199 + a), view.band) << x;
      EXPECT_EQ(surface.Pixel(x, 200 + a), kSilver) << x;
    }
    EXPECT_EQ(surface.Pixel(632, 200), kSilver) << "entry 632 is never shown";
  }
}

TEST_F(ViewsTest, BandHeightsRoundHalvesToEven) {
  struct Column {
    int x;
    double modulus;
    int half_height;
  };
  const std::vector<Column> columns = {
      {10, 2.5, 20},                    // 20 exactly
      {11, 1.0 / 16, 0},                // 0.5 -> 0: no pixel
      {12, 3.0 / 16, 2},                // 1.5 -> 2
      {13, 5.0 / 16, 2},                // 2.5 -> 2
      {14, 7.0 / 16, 4},                // 3.5 -> 4
      {15, 0.0, 0},      {16, 0.1, 1},  // 0.8 -> 1, not truncated
  };
  for (const Column& c : columns) Velo1[c.x] = {0, c.modulus};
  StartView(dmWave1, surface, timer);
  for (const Column& c : columns) {
    int covered = 0;
    for (int y = 0; y < kHeight; ++y) covered += surface.Pixel(c.x, y) == kGreen;
    EXPECT_EQ(covered, 2 * c.half_height) << "modulus " << c.modulus;
    if (c.half_height > 0) {
      EXPECT_EQ(surface.Pixel(c.x, 200 - c.half_height), kGreen);
    }
  }
}

TEST_F(ViewsTest, SumBandScalesTheUnroundedSumOfTheModuli) {
  // 1.5 + 2^-60 is no double: rounded first, 10.5 would round to 10.
  Velo1[0] = {1.5, 0};
  Velo2[0] = {0x1p-60, 0};
  StartView(dmSum, surface, timer);
  EXPECT_EQ(surface.Pixel(0, 189), kGreen);
  EXPECT_EQ(surface.Pixel(0, 210), kGreen);
  EXPECT_EQ(surface.Pixel(0, 211), kSilver);
}

TEST_F(ViewsTest, SourceViewThatOverflowsChangesNothing) {
  Velo1.fill({1, 0});
  StartView(dmWave1, surface, timer);
  Tick();
  Velo1[300] = {1e200, 0};
  Velo2[300] = {1, 0};
  const Surface before = surface;
  surface.MarkRepainted();

  try {
    StartView(dmSource, surface, timer);
    FAIL() << "expected the overflow to fail";
  } catch (const Failure& failure) {
    EXPECT_STREQ(failure.what(), kMsgFloatOverflow);
  }
  EXPECT_EQ(DrawMode, dmWave1);
  EXPECT_TRUE(timer.IsRunning());
  EXPECT_FALSE(FirstFrame);
  EXPECT_FALSE(surface.NeedsRepaint());
  EXPECT_EQ(Differences(surface, before), "");
}

TEST_F(ViewsTest, SourceViewRecomputesSourceEachTime) {
  FillTravellingWaves();
  Source.fill({});
  StartView(dmSource, surface, timer);
  const TWaveTable first = Source;
  const Surface first_picture = surface;
  EXPECT_NE(first[300].re, 0.0);
  StartView(dmSource, surface, timer);
  for (int x = 0; x < kPlaces; ++x) {
    EXPECT_EQ(Source[x].re, first[x].re);
    EXPECT_EQ(Source[x].im, first[x].im);
  }
  EXPECT_EQ(Differences(surface, first_picture), "");
}

TEST_F(ViewsTest, StartingAViewDrawsOverTheLastCurveOfThePreviousOne) {
  // F1 at modulus 2 has a band of 16 on each side; F2 at modulus 1 only 8, so the F1 curve
  // (row 214 at phase 0) stays visible below the F2 band.
  Velo1.fill({2, 0});
  Velo2.fill({1, 0});
  StartView(dmWave1, surface, timer);
  Tick();
  StartView(dmWave2, surface, timer);
  EXPECT_EQ(surface.Pixel(100, 193), kGreen) << "F2 band";
  EXPECT_EQ(surface.Pixel(100, 190), kGreen) << "F1 band";
  EXPECT_EQ(surface.Pixel(100, 214), (Rgb{255, 0, 0})) << "F1 curve, orange over green";
  EXPECT_EQ(surface.Pixel(100, 216), kSilver);
  EXPECT_TRUE(FirstFrame) << "the new view's first frame erases nothing";
}

}  // namespace
