#include "platform/surface.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <random>
#include <set>
#include <utility>
#include <vector>

namespace {

__extension__ typedef __int128 Wide;

constexpr Rgb kBlack{0, 0, 0};
constexpr Rgb kWhite{255, 255, 255};
constexpr Rgb kSilver{192, 192, 192};
constexpr Rgb kOrange{255, 128, 0};

using Pixels = std::set<std::pair<int, int>>;

// The pixels that are not white on a surface that started white.
Pixels Covered(const Surface& surface) {
  Pixels covered;
  for (int y = 0; y < surface.height(); ++y) {
    for (int x = 0; x < surface.width(); ++x) {
      if (surface.Pixel(x, y) != kWhite) covered.insert({x, y});
    }
  }
  return covered;
}

Pixels DrawOneLine(int width, int height, int x0, int y0, int x1, int y1) {
  Surface surface(width, height);
  surface.SetPenColour(kBlack);
  surface.MoveTo(x0, y0);
  surface.LineTo(x1, y1);
  return Covered(surface);
}

// f(t, d) = floor((2td + n) / 2n), straight from the rule.
std::int64_t Offset(std::int64_t t, std::int64_t d, std::int64_t n) {
  return static_cast<std::int64_t>((Wide{2} * t * d + n) / (Wide{2} * n));
}

int Sign(std::int64_t v) {
  return (v > 0) - (v < 0);
}

// Every step of the line, kept where it falls inside the raster.
Pixels WalkEveryStep(int width, int height, int x0, int y0, int x1, int y1) {
  const std::int64_t dx = std::int64_t{x1} - x0, dy = std::int64_t{y1} - y0;
  const std::int64_t n = std::max(std::abs(dx), std::abs(dy));
  Pixels covered;
  for (std::int64_t t = 0; t < n; ++t) {
    const std::int64_t x = x0 + Sign(dx) * Offset(t, std::abs(dx), n);
    const std::int64_t y = y0 + Sign(dy) * Offset(t, std::abs(dy), n);
    if (x >= 0 && x < width && y >= 0 && y < height) covered.insert({int(x), int(y)});
  }
  return covered;
}

// The same pixels found from the raster's side: each column (or row, along a steep line) of the
// raster meets at most one step, whose index follows from the coordinate directly. This works
// for lines billions of steps long.
Pixels WalkVisibleMajorCoordinates(int width, int height, int x0, int y0, int x1, int y1) {
  const std::int64_t dx = std::int64_t{x1} - x0, dy = std::int64_t{y1} - y0;
  const std::int64_t n = std::max(std::abs(dx), std::abs(dy));
  const bool x_major = std::abs(dx) == n;
  const std::int64_t major_start = x_major ? x0 : y0;
  const int major_sign = Sign(x_major ? dx : dy);
  const std::int64_t minor_start = x_major ? y0 : x0;
  const std::int64_t minor_delta = x_major ? dy : dx;
  const int major_side = x_major ? width : height;
  const int minor_side = x_major ? height : width;
  Pixels covered;
  if (n == 0) return covered;
  for (int c = 0; c < major_side; ++c) {
    const std::int64_t t = (c - major_start) * major_sign;
    if (t < 0 || t >= n) continue;
    const std::int64_t m = minor_start + Sign(minor_delta) * Offset(t, std::abs(minor_delta), n);
    if (m < 0 || m >= minor_side) continue;
    covered.insert(x_major ? std::pair{c, int(m)} : std::pair{int(m), c});
  }
  return covered;
}

TEST(SurfaceLine, CoversItsStartPixelButNotItsEndPixel) {
  struct Case {
    int x0, y0, x1, y1;
    Pixels expected;
  };
  const std::vector<Case> cases = {
      {2, 3, 6, 3, {{2, 3}, {3, 3}, {4, 3}, {5, 3}}},
      {6, 3, 2, 3, {{6, 3}, {5, 3}, {4, 3}, {3, 3}}},
      {4, 1, 4, 4, {{4, 1}, {4, 2}, {4, 3}}},
      {4, 4, 4, 1, {{4, 4}, {4, 3}, {4, 2}}},
      {1, 1, 1, 1, {}},
      // n = 5: the minor offsets floor((4t + 5) / 10) are 0, 0, 1, 1, 2.
      {0, 0, 5, 2, {{0, 0}, {1, 0}, {2, 1}, {3, 1}, {4, 2}}},
      // A tie (ideal y 0.5 at t = 2) goes towards the end point, in either direction.
      {0, 0, 4, 1, {{0, 0}, {1, 0}, {2, 1}, {3, 1}}},
      {4, 1, 0, 0, {{4, 1}, {3, 1}, {2, 0}, {1, 0}}},
      {0, 0, 3, 3, {{0, 0}, {1, 1}, {2, 2}}},
      {1, 0, 2, 7, {{1, 0}, {1, 1}, {1, 2}, {1, 3}, {2, 4}, {2, 5}, {2, 6}}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(DrawOneLine(10, 10, c.x0, c.y0, c.x1, c.y1), c.expected)
        << "(" << c.x0 << "," << c.y0 << ") to (" << c.x1 << "," << c.y1 << ")";
  }
}

TEST(SurfaceLine, MakesTheEndTheCurrentPositionAndMarksARepaint) {
  Surface surface(10, 10);
  surface.MoveTo(-5, 70);
  EXPECT_FALSE(surface.NeedsRepaint());
  surface.LineTo(-5, 70);
  EXPECT_TRUE(surface.NeedsRepaint());
  surface.MarkRepainted();
  surface.LineTo(3, 4);
  EXPECT_EQ(surface.x(), 3);
  EXPECT_EQ(surface.y(), 4);
  EXPECT_TRUE(surface.NeedsRepaint());
  surface.MarkRepainted();
  surface.SetFillColour(kSilver);
  surface.FillRect(5, 5, 5, 5);
  EXPECT_TRUE(surface.NeedsRepaint());
}

TEST(SurfaceLine, VerticalBandCoversTwoAPixels) {
  for (const int a : {0, 1, 20}) {
    Surface surface(3, 400);
    surface.SetPenColour(kBlack);
    surface.MoveTo(1, 200 - a);
    surface.LineTo(1, 200 + a);
    const Pixels covered = Covered(surface);
    EXPECT_EQ(covered.size(), std::size_t(2 * a));
    if (a > 0) {
      EXPECT_TRUE(covered.count({1, 200 - a}));
      EXPECT_TRUE(covered.count({1, 199 + a}));
    }
  }
}

TEST(SurfaceLine, XorCombinesEachChannelAndTwiceRestores) {
  Surface surface(8, 8);
  surface.SetFillColour(kSilver);
  surface.FillRect(0, 0, 8, 8);
  surface.SetPenColour(kOrange);
  surface.SetPenMode(PenMode::kXor);
  surface.MoveTo(0, 2);
  surface.LineTo(7, 5);
  EXPECT_EQ(surface.Pixel(0, 2), (Rgb{63, 64, 192}));
  surface.MoveTo(0, 2);
  surface.LineTo(7, 5);
  EXPECT_EQ(surface.Pixel(0, 2), kSilver);
  for (int y = 0; y < 8; ++y) {
    for (int x = 0; x < 8; ++x) EXPECT_EQ(surface.Pixel(x, y), kSilver);
  }
}

TEST(SurfaceLine, SteepPolylineCombinesSharedPixelsTwiceAndErasesExactly) {
  Surface surface(12, 12);
  surface.SetFillColour(kSilver);
  surface.FillRect(0, 0, 12, 12);
  surface.SetPenColour(kOrange);
  surface.SetPenMode(PenMode::kXor);
  const auto draw = [&] {
    surface.MoveTo(5, 0);
    surface.LineTo(6, 10);
    surface.LineTo(7, 0);
  };
  draw();
  const Rgb once{63, 64, 192};
  EXPECT_EQ(surface.Pixel(6, 10), once) << "the joint is covered once, by the second segment";
  for (int y = 6; y <= 9; ++y) {
    EXPECT_EQ(surface.Pixel(6, y), kSilver) << "row " << y << " is covered by both segments";
  }
  EXPECT_EQ(surface.Pixel(6, 5), once);
  EXPECT_EQ(surface.Pixel(7, 5), once);
  draw();
  for (int y = 0; y < 12; ++y) {
    for (int x = 0; x < 12; ++x) EXPECT_EQ(surface.Pixel(x, y), kSilver);
  }
}

TEST(SurfaceFill, CoversLeftToRightMinusOneAndIsClipped) {
  Surface surface(6, 5);
  surface.SetFillColour(kBlack);
  surface.FillRect(1, 2, 3, 4);
  EXPECT_EQ(Covered(surface), (Pixels{{1, 2}, {2, 2}, {1, 3}, {2, 3}}));

  Surface clipped(6, 5);
  clipped.SetFillColour(kBlack);
  clipped.FillRect(std::numeric_limits<int>::min(), 4, std::numeric_limits<int>::max(), 99);
  clipped.FillRect(4, 0, 2, 5);  // right before left: nothing
  EXPECT_EQ(Covered(clipped).size(), 6u);
  for (int x = 0; x < 6; ++x) EXPECT_EQ(clipped.Pixel(x, 4), kBlack);
}

TEST(SurfaceClipping, SmallLinesMatchTheStepByStepWalk) {
  constexpr int kWidth = 13, kHeight = 9;
  std::mt19937 random(12345);
  std::uniform_int_distribution<int> coordinate(-30, 45);
  for (int i = 0; i < 20000; ++i) {
    const int x0 = coordinate(random), y0 = coordinate(random);
    const int x1 = coordinate(random), y1 = coordinate(random);
    const Pixels expected = WalkEveryStep(kWidth, kHeight, x0, y0, x1, y1);
    ASSERT_EQ(DrawOneLine(kWidth, kHeight, x0, y0, x1, y1), expected)
        << "(" << x0 << "," << y0 << ") to (" << x1 << "," << y1 << ")";
    ASSERT_EQ(WalkVisibleMajorCoordinates(kWidth, kHeight, x0, y0, x1, y1), expected);
  }
}

TEST(SurfaceClipping, EndPointsAtTheLimitsOfInt32) {
  constexpr int kMin = std::numeric_limits<int>::min();
  constexpr int kMax = std::numeric_limits<int>::max();
  constexpr int kWidth = 40, kHeight = 30;

  // The main diagonal of the whole coordinate range passes (k, k).
  Pixels diagonal;
  for (int k = 0; k < kHeight; ++k) diagonal.insert({k, k});
  EXPECT_EQ(DrawOneLine(kWidth, kHeight, kMin, kMin, kMax, kMax), diagonal);

  std::vector<std::array<int, 4>> lines = {
      {kMin, 5, kMax, 5},       {kMax, 7, kMin, 7},  {3, kMax, 3, kMin},   {3, kMin, 4, kMax},
      {kMax, kMin, kMin, kMax}, {kMin, 0, kMax, 29}, {kMin, kMax, 20, 15}, {20, 15, kMin, kMax},
      {kMax, kMax, kMax, kMin}, {0, 0, kMax, 1},     {kMin, kMin, 39, 29}, {-1, kMin, 0, kMax},
  };
  // Lines between random far points that pass near a raster point.
  std::mt19937 random(777);
  std::uniform_int_distribution<int> any(kMin, kMax);
  std::uniform_int_distribution<int> inside(-3, 42);
  for (int i = 0; i < 3000; ++i) {
    const std::int64_t px = inside(random), py = inside(random);
    const std::int64_t ax = any(random), ay = any(random) / (1 + i % 7);
    const auto clamp = [](std::int64_t v) {
      return static_cast<int>(std::clamp<std::int64_t>(v, kMin, kMax));
    };
    lines.push_back({int(ax), int(ay), clamp(2 * px - ax), clamp(2 * py - ay)});
  }
  int visible = 0;
  for (const auto& [x0, y0, x1, y1] : lines) {
    const Pixels expected = WalkVisibleMajorCoordinates(kWidth, kHeight, x0, y0, x1, y1);
    visible += !expected.empty();
    ASSERT_EQ(DrawOneLine(kWidth, kHeight, x0, y0, x1, y1), expected)
        << "(" << x0 << "," << y0 << ") to (" << x1 << "," << y1 << ")";
  }
  EXPECT_GT(visible, 1000) << "the random lines should mostly cross the raster";
}

TEST(SurfaceClipping, LinesEntirelyOutsideLeaveTheRasterAlone) {
  const int kMin = std::numeric_limits<int>::min();
  const int kMax = std::numeric_limits<int>::max();
  EXPECT_TRUE(DrawOneLine(10, 10, kMin, -1, kMax, -1).empty());
  EXPECT_TRUE(DrawOneLine(10, 10, 10, kMin, 10, kMax).empty());
  EXPECT_TRUE(DrawOneLine(10, 10, -5, 4, 4, -5).empty());  // passes just outside the corner
  EXPECT_TRUE(DrawOneLine(0, 0, kMin, kMin, kMax, kMax).empty());
}

}  // namespace

// The rows a front end must copy after drawing: those drawn on since the last repaint, within
// the raster, however far outside it a line runs.
TEST(Surface, ChangedRowsAreTheRowsDrawnOnSinceTheLastRepaint) {
  Surface surface(40, 30);
  EXPECT_EQ(std::pair(surface.changed_top(), surface.changed_bottom()), std::pair(0, 30));
  surface.MarkRepainted();
  EXPECT_FALSE(surface.NeedsRepaint());
  surface.MoveTo(0, 20);
  surface.LineTo(10, 12);
  EXPECT_EQ(std::pair(surface.changed_top(), surface.changed_bottom()), std::pair(12, 21));
  surface.FillRect(0, 25, 5, 27);
  EXPECT_EQ(std::pair(surface.changed_top(), surface.changed_bottom()), std::pair(12, 27));
  surface.MarkRepainted();
  surface.MoveTo(3, std::numeric_limits<int>::min());
  surface.LineTo(3, std::numeric_limits<int>::max());
  EXPECT_EQ(std::pair(surface.changed_top(), surface.changed_bottom()), std::pair(0, 30));
  surface.MarkRepainted();
  surface.MoveTo(0, -50);
  surface.LineTo(39, -5);  // wholly above the raster
  EXPECT_LE(surface.changed_bottom(), surface.changed_top());
}

// The rows drawn on are kept for each strip of columns: a front end copies a strip's rows only,
// so a strip a line crosses must name every row the line covers in it.
TEST(Surface, ChangedRowsAreKeptForEachStripOfColumns) {
  constexpr int kStrip = Surface::kStripWidth;
  struct Case {
    const char* what;
    int x0, y0, x1, y1;
    std::vector<std::pair<int, int>> rows;  // top, bottom of each strip; empty when top >= bottom
  };
  const int kMax = std::numeric_limits<int>::max();
  const std::vector<Case> cases = {
      {"within one strip", 3, 20, 10, 12, {{12, 21}, {30, 0}, {30, 0}}},
      {"across a strip's edge", kStrip - 2, 5, kStrip + 1, 9, {{5, 10}, {5, 10}, {30, 0}}},
      {"from far left to far right", -kMax, 7, kMax, 7, {{7, 8}, {7, 8}, {7, 8}}},
      {"left of the raster", -50, 3, -1, 25, {{30, 0}, {30, 0}, {30, 0}}},
      {"into the narrow last strip",
       2 * kStrip + 3,
       0,
       2 * kStrip + 5,
       29,
       {{30, 0}, {30, 0}, {0, 30}}},
  };
  for (const Case& c : cases) {
    Surface surface(2 * kStrip + 10, 30);
    ASSERT_EQ(surface.strip_count(), 3);
    surface.MarkRepainted();
    surface.MoveTo(c.x0, c.y0);
    surface.LineTo(c.x1, c.y1);
    for (int strip = 0; strip < 3; ++strip) {
      const Surface::RowRange rows = surface.changed_rows(strip);
      EXPECT_EQ(std::pair(rows.top, rows.bottom), c.rows[strip]) << c.what << ", strip " << strip;
    }
  }
  Surface surface(2 * kStrip + 10, 30);
  surface.MarkRepainted();
  surface.FillRect(kStrip, 4, kStrip + 1, 6);
  EXPECT_EQ(std::pair(surface.changed_rows(0).top, surface.changed_rows(0).bottom),
            std::pair(30, 0));
  EXPECT_EQ(std::pair(surface.changed_rows(1).top, surface.changed_rows(1).bottom),
            std::pair(4, 6));
}
