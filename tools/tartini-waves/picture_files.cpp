#include "picture_files.h"

#include <png.h>

#include <cstring>
#include <string_view>
#include <vector>

#include "platform/failure.h"
#include "platform/staged_file.h"

namespace {

void WriteStaged(const std::string& path, std::string_view header,
                 std::span<const std::uint8_t> body) {
  StagedFile file(path);
  file.Write(header);
  file.Write({reinterpret_cast<const char*>(body.data()), body.size()});
  file.Finish();
  file.Publish();
}

}  // namespace

void WritePng(const Surface& surface, const std::string& path) {
  png_image image;
  std::memset(&image, 0, sizeof image);
  image.version = PNG_IMAGE_VERSION;
  image.width = static_cast<png_uint_32>(surface.width());
  image.height = static_cast<png_uint_32>(surface.height());
  image.format = PNG_FORMAT_RGB;
  const std::span<const std::uint8_t> pixels = surface.Pixels();
  const png_int_32 row_stride = 3 * surface.width();
  // Encoded in memory, then written as one staged file: the first call only measures.
  png_alloc_size_t size = 0;
  bool ok =
      png_image_write_to_memory(&image, nullptr, &size, 0, pixels.data(), row_stride, nullptr) != 0;
  std::vector<std::uint8_t> encoded(size);
  ok = ok && png_image_write_to_memory(&image, encoded.data(), &size, 0, pixels.data(), row_stride,
                                       nullptr) != 0;
  const std::string message = image.message;
  png_image_free(&image);
  if (!ok) throw Failure("cannot write '" + path + "' as PNG: " + message);
  WriteStaged(path, {}, {encoded.data(), size});
}

void WritePpm(const Surface& surface, const std::string& path) {
  const std::string header =
      "P6\n" + std::to_string(surface.width()) + ' ' + std::to_string(surface.height()) + "\n255\n";
  WriteStaged(path, header, surface.Pixels());
}
