#include "platform/surface.h"

#include <algorithm>
#include <cstring>
#include <stdexcept>
#include <string>

namespace {

// End points are signed 32-bit, so a distance reaches 2^32 - 1 and 2 * t * d nearly 2^65.
__extension__ typedef unsigned __int128 Wide;

// One axis of a line: its start coordinate, direction (-1, 0, +1), distance |delta| and the
// raster side along it.
struct Axis {
  std::int64_t start;
  int sign;
  std::int64_t distance;
  std::int64_t side;
};

Axis MakeAxis(int from, int to, int side) {
  const std::int64_t delta = std::int64_t{to} - from;
  return {from, delta > 0 ? 1 : (delta < 0 ? -1 : 0), delta < 0 ? -delta : delta, side};
}

// The offset f(t, d) of step t along an axis of distance d, in a line of n steps, and the
// remainder that the incremental walk carries from there.
struct Offset {
  std::int64_t value;
  std::int64_t remainder;
};

Offset OffsetAtStep(std::int64_t t, std::int64_t d, std::int64_t n) {
  if (t == 0) return {0, n};
  const Wide numerator = Wide{2} * static_cast<Wide>(t) * static_cast<Wide>(d) + n;
  const Wide denominator = Wide{2} * static_cast<Wide>(n);
  return {static_cast<std::int64_t>(numerator / denominator),
          static_cast<std::int64_t>(numerator % denominator)};
}

// The first step whose offset f(t, d) reaches m, for 0 < m: f(t, d) >= m exactly when
// 2td >= 2nm - n.
std::int64_t FirstStepReaching(std::int64_t m, std::int64_t d, std::int64_t n) {
  const Wide numerator = Wide{2} * static_cast<Wide>(n) * static_cast<Wide>(m) - n;
  const Wide denominator = Wide{2} * static_cast<Wide>(d);
  return static_cast<std::int64_t>((numerator + denominator - 1) / denominator);
}

// The steps [first, last] of a line of n steps whose coordinate on this axis lies inside the
// raster. The offset grows monotonically with t, so they form one run. Returns false when
// there is none.
bool VisibleSteps(const Axis& axis, std::int64_t n, std::int64_t& first, std::int64_t& last) {
  // The offsets that keep the coordinate inside 0 .. side-1.
  std::int64_t low = axis.sign >= 0 ? -axis.start : axis.start - (axis.side - 1);
  std::int64_t high = axis.sign >= 0 ? axis.side - 1 - axis.start : axis.start;
  low = std::max<std::int64_t>(low, 0);
  high = std::min(high, axis.distance);
  if (low > high) return false;
  if (axis.distance == 0) {
    first = 0;
    last = n - 1;
    return true;
  }
  first = low == 0 ? 0 : FirstStepReaching(low, axis.distance, n);
  last = high == axis.distance ? n - 1 : FirstStepReaching(high + 1, axis.distance, n) - 1;
  return true;
}

// The visible part of a line, ready to paint: `count` pixels from byte offset `start`; each
// step moves by `major_stride`, and by `minor_stride` too whenever the remainder passes 2n.
struct Walk {
  std::ptrdiff_t start;
  std::int64_t count;
  std::ptrdiff_t major_stride;
  std::ptrdiff_t minor_stride;
  std::int64_t remainder;
  std::int64_t two_d;
  std::int64_t two_n;
};

bool Inside(const Axis& axis) {
  const std::int64_t end = axis.start + axis.sign * axis.distance;
  return axis.start >= 0 && axis.start < axis.side && end >= 0 && end < axis.side;
}

// The steps [first, last] of a line of n steps whose pixels lie inside the raster.
bool VisibleRun(const Axis& ax, const Axis& ay, std::int64_t n, std::int64_t& first,
                std::int64_t& last) {
  // Both end points inside is the common case, and then every step is.
  if (Inside(ax) && Inside(ay)) {
    first = 0;
    last = n - 1;
    return true;
  }
  std::int64_t first_x, last_x, first_y, last_y;
  if (!VisibleSteps(ax, n, first_x, last_x) || !VisibleSteps(ay, n, first_y, last_y)) {
    return false;
  }
  first = std::max(first_x, first_y);
  last = std::min({last_x, last_y, n - 1});
  return first <= last;
}

bool PlanWalk(const Axis& ax, const Axis& ay, Walk& walk) {
  const std::int64_t n = std::max(ax.distance, ay.distance);
  std::int64_t first, last;
  if (n == 0 || !VisibleRun(ax, ay, n, first, last)) return false;

  const Offset off_x = OffsetAtStep(first, ax.distance, n);
  const Offset off_y = OffsetAtStep(first, ay.distance, n);
  const std::int64_t x = ax.start + ax.sign * off_x.value;
  const std::int64_t y = ay.start + ay.sign * off_y.value;
  const std::ptrdiff_t x_stride = 3 * ax.sign;
  const std::ptrdiff_t y_stride = 3 * ax.side * ay.sign;
  const bool x_major = ax.distance == n;

  walk.start = static_cast<std::ptrdiff_t>(3 * (y * ax.side + x));
  walk.count = last - first + 1;
  walk.major_stride = x_major ? x_stride : y_stride;
  walk.minor_stride = x_major ? y_stride : x_stride;
  walk.remainder = x_major ? off_y.remainder : off_x.remainder;
  walk.two_d = 2 * (x_major ? ay.distance : ax.distance);
  walk.two_n = 2 * n;
  return true;
}

template <PenMode kMode>
inline void Paint(std::uint8_t* pixel, Rgb colour) {
  if constexpr (kMode == PenMode::kXor) {
    pixel[0] ^= colour.r;
    pixel[1] ^= colour.g;
    pixel[2] ^= colour.b;
  } else {
    pixel[0] = colour.r;
    pixel[1] = colour.g;
    pixel[2] = colour.b;
  }
}

template <PenMode kMode>
void PaintWalk(std::uint8_t* pixels, const Walk& walk, Rgb colour) {
  std::uint8_t* pixel = pixels + walk.start;
  if (walk.two_d == 0) {
    // Horizontal and vertical lines, the bands among them.
    for (std::int64_t left = walk.count;; pixel += walk.major_stride) {
      Paint<kMode>(pixel, colour);
      if (--left == 0) return;
    }
  }
  std::int64_t remainder = walk.remainder;
  for (std::int64_t left = walk.count;;) {
    Paint<kMode>(pixel, colour);
    if (--left == 0) break;
    pixel += walk.major_stride;
    remainder += walk.two_d;
    if (remainder >= walk.two_n) {
      remainder -= walk.two_n;
      pixel += walk.minor_stride;
    }
  }
}

}  // namespace

Surface::Surface(int width, int height) : width_(width), height_(height) {
  if (width < 0 || height < 0 || width > kMaxSide || height > kMaxSide) {
    throw std::invalid_argument("surface size " + std::to_string(width) + "x" +
                                std::to_string(height) + " is out of range");
  }
  // White from the start: one pass over the raster, not a zero fill and then a white one.
  pixels_.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 3, kWhite.r);
  changed_strips_.assign((width + kStripWidth - 1) / kStripWidth, RowRange{0, height});
}

void Surface::MoveTo(int x, int y) {
  x_ = x;
  y_ = y;
}

void Surface::LineTo(int x, int y) {
  Walk walk;
  if (PlanWalk(MakeAxis(x_, x, width_), MakeAxis(y_, y, height_), walk)) {
    if (pen_mode_ == PenMode::kXor) {
      PaintWalk<PenMode::kXor>(pixels_.data(), walk, pen_colour_);
    } else {
      PaintWalk<PenMode::kCopy>(pixels_.data(), walk, pen_colour_);
    }
  }
  MarkChanged(std::min(x_, x), std::max(x_, x), std::min(y_, y), std::max(y_, y));
  x_ = x;
  y_ = y;
  needs_repaint_ = true;
}

void Surface::MarkChanged(int left, int right, int first_row, int last_row) {
  const int first_column = std::max(left, 0);
  const int last_column = std::min(right, width_ - 1);
  const int top = std::max(first_row, 0);
  const int bottom = std::min(last_row, height_ - 1) + 1;
  if (first_column > last_column || top >= bottom) return;  // wholly outside the raster
  for (int strip = first_column / kStripWidth; strip <= last_column / kStripWidth; ++strip) {
    RowRange& rows = changed_strips_[strip];
    rows.top = std::min(rows.top, top);
    rows.bottom = std::max(rows.bottom, bottom);
  }
}

int Surface::changed_top() const {
  int top = height_;
  for (const RowRange& rows : changed_strips_) top = std::min(top, rows.top);
  return top;
}

int Surface::changed_bottom() const {
  int bottom = 0;
  for (const RowRange& rows : changed_strips_) bottom = std::max(bottom, rows.bottom);
  return bottom;
}

void Surface::MarkRepainted() {
  needs_repaint_ = false;
  std::fill(changed_strips_.begin(), changed_strips_.end(), RowRange{height_, 0});
}

void Surface::FillRect(int left, int top, int right, int bottom) {
  needs_repaint_ = true;
  const int x0 = std::max(left, 0);
  const int x1 = std::min(right, width_);
  const int y0 = std::max(top, 0);
  const int y1 = std::min(bottom, height_);
  if (x0 >= x1 || y0 >= y1) return;
  MarkChanged(x0, x1 - 1, y0, y1 - 1);
  // The first row pixel by pixel, the others copies of it: a whole-raster clear (the window's
  // start, Clear, a redrawn view) then costs one row of three-byte stores and block copies.
  const auto row_start = [this, x0](int y) {
    return pixels_.data() + 3 * (static_cast<std::ptrdiff_t>(y) * width_ + x0);
  };
  std::uint8_t* first = row_start(y0);
  std::uint8_t* pixel = first;
  for (int x = x0; x < x1; ++x, pixel += 3) Paint<PenMode::kCopy>(pixel, fill_colour_);
  const std::size_t row_bytes = 3 * static_cast<std::size_t>(x1 - x0);
  for (int y = y0 + 1; y < y1; ++y) std::memcpy(row_start(y), first, row_bytes);
}

Rgb Surface::Pixel(int x, int y) const {
  const std::uint8_t* pixel = pixels_.data() + 3 * (static_cast<std::ptrdiff_t>(y) * width_ + x);
  return {pixel[0], pixel[1], pixel[2]};
}

std::span<const std::uint8_t> Surface::Row(int y) const {
  return std::span<const std::uint8_t>(pixels_).subspan(
      3 * static_cast<std::size_t>(y) * static_cast<std::size_t>(width_),
      3 * static_cast<std::size_t>(width_));
}
