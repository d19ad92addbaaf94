#include "platform/byte_source.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "platform/failure.h"

std::size_t MemorySource::Read(char* buffer, std::size_t size) {
  const std::size_t n = std::min(size, bytes_.size());
  // An empty view may have no storage at all, and memcpy from a null pointer is undefined even
  // for no bytes.
  if (n == 0) return 0;
  std::memcpy(buffer, bytes_.data(), n);
  bytes_.remove_prefix(n);
  return n;
}

std::string OpenErrorMessage(int errno_value) {
  switch (errno_value) {
    case ENOENT:
      return kMsgFileNotFound;
    case ENOTDIR:
      return kMsgInvalidFileName;
    case EMFILE:
    case ENFILE:
      return kMsgTooManyOpenFiles;
    case EACCES:
    case EPERM:
    case EISDIR:
      return kMsgAccessDenied;
    default:
      return IoErrorMessage(errno_value);
  }
}

FileSource::FileSource(const std::string& name) {
  fd_ = ::open(name.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY);
  if (fd_ < 0) throw Failure(OpenErrorMessage(errno));
  // Linux opens a folder for reading without complaint; to the user it is not a readable file.
  struct stat info {};
  if (::fstat(fd_, &info) != 0 || S_ISDIR(info.st_mode)) {
    const int error = S_ISDIR(info.st_mode) ? EISDIR : errno;
    ::close(fd_);
    fd_ = -1;
    throw Failure(OpenErrorMessage(error));
  }
}

FileSource::~FileSource() {
  if (fd_ >= 0) ::close(fd_);
}

std::size_t FileSource::Read(char* buffer, std::size_t size) {
  for (;;) {
    const ssize_t n = ::read(fd_, buffer, size);
    if (n >= 0) return static_cast<std::size_t>(n);
    if (errno == EINTR) continue;
    if (errno == EPIPE) return 0;  // a broken pipe is the end of the data, not a failure
    throw Failure(IoErrorMessage(errno));
  }
}

void FileSource::Close() {
  if (fd_ < 0) return;
  const int fd = fd_;
  fd_ = -1;
  if (::close(fd) != 0 && errno != EINTR) throw Failure(IoErrorMessage(errno));
}
