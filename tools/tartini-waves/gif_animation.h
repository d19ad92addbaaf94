#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/surface.h"
#include "render_replay.h"

struct GifFileType;

// An animated GIF written frame by frame as the frames come, so that memory stays that of one
// frame however many there are. Every frame is the whole raster with its own exact palette
// (the surface holds few colours; a frame with more than 256 fails), shown for the same delay,
// and the animation loops forever. All failures throw std::runtime_error naming the file.
class GifAnimation final : public FrameSink {
 public:
  // Opens path and writes the header. GIF delays count hundredths of a second, so delay_ms is
  // rounded to the nearest 10 ms, and to 10 ms at the least.
  GifAnimation(const std::string& path, int width, int height, int delay_ms);
  GifAnimation(const GifAnimation&) = delete;
  GifAnimation& operator=(const GifAnimation&) = delete;

  void AddFrame(const Surface& surface) override;
  std::uint64_t frames() const { return frames_; }

  // Ends the file and closes it.
  void Finish();

 private:
  void IndexPixels(const Surface& surface);
  [[noreturn]] void Fail(const std::string& what, int error_code);

  struct Closer {
    void operator()(GifFileType* gif) const;
  };

  std::string path_;
  std::unique_ptr<GifFileType, Closer> gif_;
  int width_;
  int height_;
  int delay_cs_;
  std::uint64_t frames_ = 0;
  std::array<Rgb, 256> palette_{};
  int colours_ = 0;
  std::vector<std::uint8_t> indices_;  // one frame, reused
};
