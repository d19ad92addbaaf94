#include "platform/folder_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>

FolderLock::FolderLock(const std::string& dir, Kind kind, Wait wait) {
  fd_ = open(dir.empty() ? "." : dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd_ < 0) {
    error_ = errno;
    return;
  }
  const int operation =
      (kind == Kind::kExclusive ? LOCK_EX : LOCK_SH) | (wait == Wait::kNo ? LOCK_NB : 0);
  int result;
  do {
    result = flock(fd_, operation);
  } while (result != 0 && errno == EINTR);
  held_ = result == 0;
  if (!held_ && errno != EWOULDBLOCK) error_ = errno;
}

FolderLock::~FolderLock() {
  if (fd_ >= 0) close(fd_);
}
