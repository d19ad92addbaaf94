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
  // Without O_NONBLOCK, opening a FIFO waits for a writer, possibly forever; the flag has no
  // effect on the regular files that are read below.
  fd_ = ::open(name.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
  if (fd_ < 0) throw Failure(OpenErrorMessage(errno));
  // Only a regular file is data to read: Linux opens a folder without complaint, a FIFO or a
  // terminal can block a read forever and a device such as /dev/zero never ends. To the user
  // none of them is a readable file.
  struct stat info {};
  const bool stat_failed = ::fstat(fd_, &info) != 0;
  const int stat_error = errno;
  if (stat_failed || !S_ISREG(info.st_mode)) {
    ::close(fd_);
    fd_ = -1;
    throw Failure(stat_failed ? OpenErrorMessage(stat_error) : std::string(kMsgAccessDenied));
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
