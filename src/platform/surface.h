#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

// One pixel colour, 8 bits per channel.
struct Rgb {
  std::uint8_t r = 0;
  std::uint8_t g = 0;
  std::uint8_t b = 0;

  friend bool operator==(const Rgb&, const Rgb&) = default;
};

// A new raster and its first fill colour.
inline constexpr Rgb kWhite{255, 255, 255};

enum class PenMode {
  kCopy,  // the pixel becomes the pen colour
  kXor,   // each channel becomes its exclusive-or with the pen colour's channel
};

// The drawing surface: a persistent raster of width x height RGB pixels with a pen, a fill
// colour and a current position, all of which keep their values between calls.
//
// Coordinates are signed 32-bit raster pixels, (0, 0) at the top left, y downward. Whatever
// falls outside the raster is skipped silently.
//
// Lines: LineTo draws from the current position to (x, y), covers the start pixel but not the
// end pixel, and makes (x, y) the current position; a zero-length line covers nothing. With
// dx = x1 - x0, dy = y1 - y0 and n = max(|dx|, |dy|), step t = 0 .. n-1 covers
//   (x0 + sign(dx) * f(t, |dx|), y0 + sign(dy) * f(t, |dy|)),  f(t, d) = floor((2td + n) / 2n),
// the pixel nearest the ideal line along the major axis, ties towards the end point. So the
// same segment always covers the same pixels, whatever part of it is visible. A line costs
// time in proportion to its visible part only, whatever its end points.
//
// Every line and every fill marks the surface as needing a repaint; the shell that shows the
// raster clears the mark when it has repainted.
class Surface {
 public:
  // Rows top .. bottom-1; empty when bottom <= top.
  struct RowRange {
    int top;
    int bottom;
  };
  // The columns are kept in strips of this width, the last one narrower, each with the rows
  // drawn on within it: a wave's curve spans most rows of the raster but few within a strip, so
  // a front end that copies the changed rows strip by strip copies a fraction of them.
  static constexpr int kStripWidth = 64;

  // Sides of at most kMaxSide pixels keep every offset into the raster far inside the range
  // of the index types.
  static constexpr int kMaxSide = 1 << 15;

  // A raster of the given size, every pixel white. Throws std::invalid_argument for a negative
  // side or one above kMaxSide.
  Surface(int width, int height);

  int width() const { return width_; }
  int height() const { return height_; }

  void SetPenColour(Rgb colour) { pen_colour_ = colour; }
  void SetPenMode(PenMode mode) { pen_mode_ = mode; }
  void SetFillColour(Rgb colour) { fill_colour_ = colour; }
  Rgb pen_colour() const { return pen_colour_; }
  PenMode pen_mode() const { return pen_mode_; }
  Rgb fill_colour() const { return fill_colour_; }

  void MoveTo(int x, int y);
  void LineTo(int x, int y);
  int x() const { return x_; }
  int y() const { return y_; }

  // Sets the pixels of columns left .. right-1 and rows top .. bottom-1 to the fill colour.
  void FillRect(int left, int top, int right, int bottom);

  // The pixel at (x, y), which must lie inside the raster.
  Rgb Pixel(int x, int y) const;

  // Rows of 3 * width bytes (R, G, B per pixel), top row first.
  std::span<const std::uint8_t> Pixels() const { return pixels_; }
  std::span<const std::uint8_t> Row(int y) const;

  bool NeedsRepaint() const { return needs_repaint_; }
  // The rows drawn on since the last repaint, top to bottom - 1 (empty when nothing was drawn
  // inside the raster): those of all strips together.
  int changed_top() const;
  int changed_bottom() const;
  int strip_count() const { return static_cast<int>(changed_strips_.size()); }
  // The rows drawn on within columns strip * kStripWidth .. + kStripWidth - 1 since the last
  // repaint.
  RowRange changed_rows(int strip) const { return changed_strips_[strip]; }
  void MarkRepainted();

 private:
  // Columns left .. right and rows first_row .. last_row (any of them may lie outside the
  // raster) were drawn on.
  void MarkChanged(int left, int right, int first_row, int last_row);

  int width_;
  int height_;
  std::vector<std::uint8_t> pixels_;
  Rgb pen_colour_{0, 0, 0};
  PenMode pen_mode_ = PenMode::kCopy;
  Rgb fill_colour_ = kWhite;
  int x_ = 0;
  int y_ = 0;
  bool needs_repaint_ = false;
  std::vector<RowRange> changed_strips_;
};
