#include "gif_animation.h"

#include <gif_lib.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "platform/failure.h"

namespace {

constexpr int kMaxColours = 256;

int PaletteSize(int colours) {
  int size = 2;
  while (size < colours) size *= 2;
  return size;
}

}  // namespace

GifAnimation::GifAnimation(const std::string& path, int width, int height, int delay_ms)
    : path_(path),
      file_(path),
      width_(width),
      height_(height),
      delay_cs_(std::max(1, (delay_ms + 5) / 10)),
      indices_(static_cast<std::size_t>(width) * static_cast<std::size_t>(height)) {
  int error = 0;
  gif_.reset(EGifOpen(this, WriteBytes, &error));
  if (!gif_) Fail(error);
  // The delays and the loop need the 89a format.
  EGifSetGifVersion(gif_.get(), true);
  if (EGifPutScreenDesc(gif_.get(), width, height, 8, 0, nullptr) == GIF_ERROR) {
    Fail(gif_->Error);
  }
  static const char kLoopApplication[] = "NETSCAPE2.0";
  static const unsigned char kLoopForever[] = {1, 0, 0};
  if (EGifPutExtensionLeader(gif_.get(), APPLICATION_EXT_FUNC_CODE) == GIF_ERROR ||
      EGifPutExtensionBlock(gif_.get(), 11, kLoopApplication) == GIF_ERROR ||
      EGifPutExtensionBlock(gif_.get(), 3, kLoopForever) == GIF_ERROR ||
      EGifPutExtensionTrailer(gif_.get()) == GIF_ERROR) {
    Fail(gif_->Error);
  }
}

// Called by giflib, so no exception may leave it: a failure is kept for Fail and reported to
// giflib as a short write.
int GifAnimation::WriteBytes(GifFileType* gif, const std::uint8_t* bytes, int length) {
  auto* animation = static_cast<GifAnimation*>(gif->UserData);
  try {
    animation->file_.Write(
        {reinterpret_cast<const char*>(bytes), static_cast<std::size_t>(length)});
    return length;
  } catch (const Failure& failure) {
    animation->write_failure_ = failure.what();
    return 0;
  }
}

void GifAnimation::Closer::operator()(GifFileType* gif) const {
  EGifCloseFile(gif, nullptr);
}

void GifAnimation::IndexPixels(const Surface& surface) {
  colours_ = 0;
  int last = 0;
  const std::span<const std::uint8_t> pixels = surface.Pixels();
  for (std::size_t i = 0; i < indices_.size(); ++i) {
    const Rgb colour{pixels[3 * i], pixels[3 * i + 1], pixels[3 * i + 2]};
    // Runs of one colour are the rule, so the last colour found is tried first.
    if (colours_ == 0 || palette_[last] != colour) {
      last = 0;
      while (last < colours_ && palette_[last] != colour) ++last;
      if (last == colours_) {
        if (colours_ == kMaxColours) {
          throw Failure("cannot write '" + path_ +
                        "': a frame holds more than 256 colours, more than a GIF frame can show "
                        "exactly");
        }
        palette_[colours_++] = colour;
      }
    }
    indices_[i] = static_cast<std::uint8_t>(last);
  }
}

void GifAnimation::AddFrame(const Surface& surface) {
  IndexPixels(surface);
  std::array<GifColorType, kMaxColours> colours{};
  for (int i = 0; i < colours_; ++i) colours[i] = {palette_[i].r, palette_[i].g, palette_[i].b};
  ColorMapObject* map = GifMakeMapObject(PaletteSize(colours_), colours.data());
  if (map == nullptr) Fail(E_GIF_ERR_NOT_ENOUGH_MEM);

  GraphicsControlBlock control{};
  control.DisposalMode = DISPOSE_DO_NOT;
  control.UserInputFlag = false;
  control.DelayTime = delay_cs_;
  control.TransparentColor = NO_TRANSPARENT_COLOR;
  GifByteType extension[4];
  const auto extension_size = static_cast<int>(EGifGCBToExtension(&control, extension));
  const bool written = EGifPutExtension(gif_.get(), GRAPHICS_EXT_FUNC_CODE, extension_size,
                                        extension) != GIF_ERROR &&
                       EGifPutImageDesc(gif_.get(), 0, 0, width_, height_, false, map) != GIF_ERROR;
  GifFreeMapObject(map);
  if (!written) Fail(gif_->Error);
  for (int y = 0; y < height_; ++y) {
    GifPixelType* row = indices_.data() + static_cast<std::size_t>(y) * width_;
    if (EGifPutLine(gif_.get(), row, width_) == GIF_ERROR) {
      Fail(gif_->Error);
    }
  }
  ++frames_;
}

void GifAnimation::Finish() {
  int error = 0;
  if (EGifCloseFile(gif_.release(), &error) == GIF_ERROR) Fail(error);
  file_.Finish();
  file_.Publish();
}

void GifAnimation::Fail(int error_code) {
  if (!write_failure_.empty()) throw Failure(write_failure_);
  const char* reason = GifErrorString(error_code);
  throw Failure("cannot write '" + path_ + "' as GIF: " + (reason != nullptr ? reason : "?"));
}
