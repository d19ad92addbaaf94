#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "display/timer_switch.h"
#include "display/window_session.h"
#include "platform/surface.h"
#include "wave/wave_file_source.h"

// The window with a raster of its own at the designed image size and a timer whose ticks its
// holder delivers: the page's window, and the window of tests and benchmarks that run without
// a screen. Read reads a set held in memory: the page's bundled files until the user has chosen
// a whole set of their own.
class RasterWindow final {
 public:
  explicit RasterWindow(WaveFileBytes bundled);
  ~RasterWindow();
  RasterWindow(const RasterWindow&) = delete;
  RasterWindow& operator=(const RasterWindow&) = delete;

  WindowSession& session() { return session_; }
  const WindowSession& session() const { return session_; }
  const CountingTimer& timer() const { return timer_; }

  // The chosen files once they are a whole set (they stay one), the bundled ones till then.
  std::string Read() { return session_.Read(chosen_.MissingNames().empty() ? chosen_ : bundled_); }
  // Wave files the user chose, added to those chosen before: a file of a name chosen before
  // replaces that one only; unreadable names files that could no longer be read. While the
  // chosen files are not yet a whole set the window goes on with the set it has. Once they are,
  // before a successful Read they are the set Read reads; after one they are shown at once
  // (WindowSession::ShowWaveFiles), and a choice that fails to read there is forgotten.
  std::string ChooseWaveFiles(WaveFileBytes chosen,
                              const std::vector<std::string>& unreadable = {});
  // The names of the set's files the user has not chosen yet, in the order Read reads them.
  std::vector<std::string> MissingWaveFiles() const { return chosen_.MissingNames(); }

  // Columns left .. left + width - 1 of rows top .. top + height - 1: as the page's canvas
  // takes a part of an image to put.
  struct PixelRect {
    std::int32_t left;
    std::int32_t top;
    std::int32_t width;
    std::int32_t height;
  };
  // Brings the RGBA rows up to date where the raster changed and returns those parts of it
  // (none when nothing changed): for each strip of columns drawn on, its changed rows, taken
  // together with its neighbour's where one copy costs less than two. The page copies only
  // them onto its canvas. They stay where they are in memory until the next repaint.
  std::span<const PixelRect> Repaint();
  // Where Repaint puts its parts: room for one per strip, which never moves.
  std::span<const PixelRect> part_room() const { return parts_; }
  // The raster as RGBA rows, brought up to date.
  const std::vector<std::uint8_t>& Rgba() {
    Repaint();
    return rgba_;
  }

 private:
  OwnRasterArea area_;
  CountingTimer timer_;
  WindowSession session_;
  MemoryWaveFiles bundled_;
  MemoryWaveFiles chosen_;
  std::vector<std::uint8_t> rgba_;
  std::vector<PixelRect> parts_;  // the last repaint's parts first, at most one per strip
};
