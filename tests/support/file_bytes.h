#pragma once

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

// The file's bytes exactly as stored (no line-end translation); empty when it cannot be read,
// which the comparisons that use it then report.
inline std::string ReadBytes(const std::filesystem::path& path) {
  std::ifstream file(path, std::ios::binary);
  std::ostringstream bytes;
  bytes << file.rdbuf();
  return bytes.str();
}
