#include "display/raster_window.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <utility>

#include "display/window_numbers.h"
#include "wave/wave_state.h"

RasterWindow::RasterWindow(WaveFileBytes bundled)
    : surface_(kImageWidth, kImageHeight),
      session_(*this, timer_),
      bundled_(std::move(bundled)),
      rgba_(4 * static_cast<std::size_t>(kImageWidth) * kImageHeight),
      parts_(surface_.strip_count()) {
  ResetWaveState();  // a new window starts with no view, whatever a window before it left
}

RasterWindow::~RasterWindow() {
  ResetWaveState();
}

std::string RasterWindow::ChooseWaveFiles(WaveFileBytes chosen,
                                          const std::vector<std::string>& unreadable) {
  MemoryWaveFiles gathered = chosen_;
  gathered.Add(std::move(chosen), unreadable);
  if (session_.read_enabled() || !gathered.MissingNames().empty()) {
    chosen_ = std::move(gathered);
    return "";
  }
  std::string error_text = session_.ShowWaveFiles(gathered);
  if (error_text.empty()) chosen_ = std::move(gathered);
  return error_text;
}

namespace {

// Converts the part's RGB pixels into its RGBA ones: local pointers and whole-pixel stores, as
// the copy runs on every painted tick.
void CopyAsRgba(std::span<const std::uint8_t> rgb_rows, std::vector<std::uint8_t>& rgba_rows,
                int row_width, const RasterWindow::PixelRect& part) {
  static_assert(std::endian::native == std::endian::little, "R is the lowest byte");
  for (int y = part.top; y < part.top + part.height; ++y) {
    const std::size_t first = static_cast<std::size_t>(y) * row_width + part.left;
    const std::uint8_t* rgb = rgb_rows.data() + 3 * first;
    std::uint8_t* rgba = rgba_rows.data() + 4 * first;
    for (int x = 0; x < part.width; ++x, rgb += 3, rgba += 4) {
      const std::uint32_t pixel = rgb[0] | (rgb[1] << 8) | (rgb[2] << 16) | 0xff000000u;
      std::memcpy(rgba, &pixel, 4);
    }
  }
}

}  // namespace

std::span<const RasterWindow::PixelRect> RasterWindow::Repaint() {
  if (!surface_.NeedsRepaint()) return {};
  std::size_t count = 0;
  for (int strip = 0; strip < surface_.strip_count(); ++strip) {
    const Surface::RowRange rows = surface_.changed_rows(strip);
    if (rows.bottom <= rows.top) continue;
    const int left = strip * Surface::kStripWidth;
    const int width = std::min(Surface::kStripWidth, surface_.width() - left);
    PixelRect* before = count == 0 ? nullptr : &parts_[count - 1];
    if (before != nullptr && before->left + before->width == left && before->top == rows.top &&
        before->height == rows.bottom - rows.top) {
      before->width += width;  // one part for the neighbours: one copy onto the canvas
    } else {
      parts_[count++] = {left, rows.top, width, rows.bottom - rows.top};
    }
  }
  const std::span<const PixelRect> parts(parts_.data(), count);
  for (const PixelRect& part : parts) CopyAsRgba(surface_.Pixels(), rgba_, surface_.width(), part);
  surface_.MarkRepainted();
  return parts;
}
