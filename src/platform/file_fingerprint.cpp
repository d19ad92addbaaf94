#include "platform/file_fingerprint.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>

namespace {

constexpr std::uint64_t kFnvOffset = 14695981039346656037u;
constexpr std::uint64_t kFnvPrime = 1099511628211u;

std::uint64_t AddToChecksum(std::uint64_t checksum, std::string_view bytes) {
  for (const char byte : bytes) {
    checksum ^= static_cast<unsigned char>(byte);
    checksum *= kFnvPrime;
  }
  return checksum;
}

// The checksum of the next size bytes of fd; false when they cannot all be read.
bool ChecksumOfFile(int fd, std::uint64_t size, std::uint64_t& checksum) {
  std::array<char, 65536> buffer;
  checksum = kFnvOffset;
  while (size > 0) {
    const auto chunk = static_cast<std::size_t>(std::min<std::uint64_t>(size, buffer.size()));
    const ssize_t n = read(fd, buffer.data(), chunk);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    checksum =
        AddToChecksum(checksum, std::string_view(buffer.data(), static_cast<std::size_t>(n)));
    size -= static_cast<std::uint64_t>(n);
  }
  return true;
}

}  // namespace

FileFingerprint FingerprintOf(std::string_view bytes) {
  return {bytes.size(), AddToChecksum(kFnvOffset, bytes)};
}

namespace {

bool HasFingerprint(const std::string& path, const FileFingerprint& expected, bool lone) {
  const int fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOFOLLOW | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) return false;
  struct stat info {};
  std::uint64_t checksum = 0;
  const bool same = fstat(fd, &info) == 0 && S_ISREG(info.st_mode) &&
                    (!lone || info.st_nlink == 1) &&
                    static_cast<std::uint64_t>(info.st_size) == expected.size &&
                    ChecksumOfFile(fd, expected.size, checksum) && checksum == expected.checksum;
  close(fd);
  return same;
}

}  // namespace

bool FileHasFingerprint(const std::string& path, const FileFingerprint& expected) {
  return HasFingerprint(path, expected, false);
}

bool LoneFileHasFingerprint(const std::string& path, const FileFingerprint& expected) {
  return HasFingerprint(path, expected, true);
}
