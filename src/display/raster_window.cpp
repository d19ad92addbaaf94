#include "display/raster_window.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <utility>

#include "display/window_numbers.h"
#include "wave/wave_state.h"

RasterWindow::RasterWindow(WaveFileBytes bundled)
    : area_(kImageWidth, kImageHeight),
      session_(area_, timer_),
      bundled_(std::move(bundled)),
      rgba_(4 * static_cast<std::size_t>(kImageWidth) * kImageHeight),
      parts_(area_.canvas().strip_count()) {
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

// Putting a part onto the page's canvas costs about as much as converting and putting 8000
// more pixels (in Chromium, 7 us a call against about 0.9 ns a pixel): neighbouring parts are
// taken together when the rectangle around both holds at most that many pixels neither has.
constexpr std::int64_t kPartCostInPixels = 8000;

std::int64_t Area(const RasterWindow::PixelRect& part) {
  return std::int64_t{part.width} * part.height;
}

RasterWindow::PixelRect Around(const RasterWindow::PixelRect& left,
                               const RasterWindow::PixelRect& right) {
  const int top = std::min(left.top, right.top);
  const int bottom = std::max(left.top + left.height, right.top + right.height);
  return {left.left, top, right.left + right.width - left.left, bottom - top};
}

}  // namespace

std::span<const RasterWindow::PixelRect> RasterWindow::Repaint() {
  Surface& surface = area_.Canvas();
  if (!surface.NeedsRepaint()) return {};
  std::size_t count = 0;
  for (int strip = 0; strip < surface.strip_count(); ++strip) {
    const Surface::RowRange rows = surface.changed_rows(strip);
    if (rows.bottom <= rows.top) continue;
    const int left = strip * Surface::kStripWidth;
    const PixelRect part{left, rows.top, std::min(Surface::kStripWidth, surface.width() - left),
                         rows.bottom - rows.top};
    if (count > 0 && parts_[count - 1].left + parts_[count - 1].width == left) {
      const PixelRect both = Around(parts_[count - 1], part);
      if (Area(both) - Area(parts_[count - 1]) - Area(part) <= kPartCostInPixels) {
        parts_[count - 1] = both;
        continue;
      }
    }
    parts_[count++] = part;
  }
  const std::span<const PixelRect> parts(parts_.data(), count);
  for (const PixelRect& part : parts) CopyAsRgba(surface.Pixels(), rgba_, surface.width(), part);
  surface.MarkRepainted();
  return parts;
}
