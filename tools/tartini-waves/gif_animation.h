#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/staged_file.h"
#include "platform/surface.h"
#include "render_replay.h"

struct GifFileType;

// An animated GIF written frame by frame as the frames come, so that memory stays that of one
// frame however many there are. Every frame is the whole raster with its own exact palette
// (the surface holds few colours; a frame with more than 256 fails), shown for the same delay,
// and the animation loops forever. The file is staged under a temporary name and renamed into
// place by Finish, so an old picture stays whole until then and an animation that fails or is
// interrupted leaves nothing. All failures throw Failure naming the file.
class GifAnimation final : public FrameSink {
 public:
  // Creates the staged file for path and writes the header. GIF delays count hundredths of a
  // second, so delay_ms is rounded to the nearest 10 ms, and to 10 ms at the least.
  GifAnimation(const std::string& path, int width, int height, int delay_ms);
  GifAnimation(const GifAnimation&) = delete;
  GifAnimation& operator=(const GifAnimation&) = delete;

  void AddFrame(const Surface& surface) override;
  std::uint64_t frames() const { return frames_; }

  // Ends the file and renames it into place.
  void Finish();

 private:
  void IndexPixels(const Surface& surface);
  static int WriteBytes(GifFileType* gif, const std::uint8_t* bytes, int length);
  [[noreturn]] void Fail(int error_code);

  struct Closer {
    void operator()(GifFileType* gif) const;
  };

  std::string path_;
  StagedFile file_;
  std::string write_failure_;                 // what the last failed write said, for the message
  std::unique_ptr<GifFileType, Closer> gif_;  // writes into file_, so it goes first
  int width_;
  int height_;
  int delay_cs_;
  std::uint64_t frames_ = 0;
  std::array<Rgb, 256> palette_{};
  int colours_ = 0;
  std::vector<std::uint8_t> indices_;  // one frame, reused
};
