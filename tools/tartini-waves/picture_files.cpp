#include "picture_files.h"

#include <png.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <stdexcept>

void WritePng(const Surface& surface, const std::string& path) {
  png_image image;
  std::memset(&image, 0, sizeof image);
  image.version = PNG_IMAGE_VERSION;
  image.width = static_cast<png_uint_32>(surface.width());
  image.height = static_cast<png_uint_32>(surface.height());
  image.format = PNG_FORMAT_RGB;
  const std::span<const std::uint8_t> pixels = surface.Pixels();
  const int ok =
      png_image_write_to_file(&image, path.c_str(), 0, pixels.data(), 3 * surface.width(), nullptr);
  const std::string message = image.message;
  png_image_free(&image);
  if (!ok) throw std::runtime_error(path + ": cannot write the PNG file: " + message);
}

void WritePpm(const Surface& surface, const std::string& path) {
  std::ofstream file(path, std::ios::binary | std::ios::trunc);
  if (file) {
    file << "P6\n" << surface.width() << ' ' << surface.height() << "\n255\n";
    const std::span<const std::uint8_t> pixels = surface.Pixels();
    file.write(reinterpret_cast<const char*>(pixels.data()),
               static_cast<std::streamsize>(pixels.size()));
    file.close();
  }
  if (!file) {
    throw std::runtime_error(path + ": cannot write the PPM file: " + std::strerror(errno));
  }
}
