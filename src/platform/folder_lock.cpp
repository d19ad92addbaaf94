#include "platform/folder_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <thread>

#include "platform/path_in_dir.h"

namespace {

using Clock = std::chrono::steady_clock;
constexpr auto kQuietWait = std::chrono::milliseconds(500);
constexpr auto kRetryEvery = std::chrono::milliseconds(10);

// Not through a symbolic link, and never waiting on a FIFO someone put there.
constexpr int kLockFileFlags = O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC;
// Readable by everyone whatever the umask, so that a run of any user can lock it; only its
// creator writes a record into it.
constexpr mode_t kLockFileMode = 0644;

int Flock(int fd, int operation) {
  int result;
  do {
    result = flock(fd, operation);
  } while (result != 0 && errno == EINTR);
  return result;
}

bool SameFile(const struct stat& a, const struct stat& b) {
  return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

struct OpenedFile {
  int fd = -1;  // -1 with errno set when it failed
  bool writable = false;
};

// The lock file that is there: for a writer, for reading and writing when it may, since a record
// is kept in it; otherwise for reading, which serves flock as well.
OpenedFile OpenExisting(const std::string& path, bool writer) {
  if (writer) {
    const int fd = open(path.c_str(), O_RDWR | kLockFileFlags);
    if (fd >= 0) return {fd, true};
    if (errno == ENOENT) return {};
  }
  return {open(path.c_str(), O_RDONLY | kLockFileFlags), false};
}

OpenedFile Create(const std::string& path) {
  const int fd = open(path.c_str(), O_RDWR | O_CREAT | O_EXCL | kLockFileFlags, kLockFileMode);
  if (fd < 0) return {};
  fchmod(fd, kLockFileMode);
  return {fd, true};
}

// A run that may not create files in the folder: it cannot change anything there either.
bool MayNotCreate(int error) {
  return error == EACCES || error == EROFS || error == EPERM;
}

}  // namespace

FolderLock::FolderLock(const std::string& dir, const std::string& lock_file_name, Kind kind,
                       Wait wait, const WaitNotice& notice)
    : folder_(dir.empty() ? "." : dir), kind_(kind) {
  if (LockTheFile(PathInDir(dir, lock_file_name), wait, notice)) LockTheFolder(wait, notice);
}

FolderLock::~FolderLock() {
  if (folder_fd_ >= 0) close(folder_fd_);
  if (file_fd_ < 0) return;
  RemoveLockFile();
  close(file_fd_);
}

int FolderLock::writable_lock_file() const {
  return kind_ == Kind::kExclusive && file_writable_ ? file_fd_ : -1;
}

// True when the file is locked, or when there is none and this run may not make one.
bool FolderLock::LockTheFile(const std::string& path, Wait wait, const WaitNotice& notice) {
  for (;;) {
    OpenedFile opened = OpenExisting(path, kind_ == Kind::kExclusive);
    if (opened.fd < 0 && errno == ENOENT) {
      opened = Create(path);
      if (opened.fd < 0 && errno == EEXIST) continue;  // made by another run meanwhile
      if (opened.fd < 0 && MayNotCreate(errno)) return true;
    }
    if (opened.fd < 0) {
      error_ = errno;
      return false;
    }
    if (!Lock(opened.fd, wait, notice)) {
      close(opened.fd);
      return false;
    }
    if (StillAt(opened.fd, path)) {
      file_fd_ = opened.fd;
      file_writable_ = opened.writable;
      lock_file_ = path;
      return true;
    }
    // Its holder removed it while this run waited: lock the one that is there now.
    close(opened.fd);
  }
}

void FolderLock::LockTheFolder(Wait wait, const WaitNotice& notice) {
  const int fd = open(folder_.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) {
    // A folder that may not be listed cannot be opened: the lock file stands for it.
    if (errno == EACCES) {
      held_ = true;
    } else {
      error_ = errno;
    }
    return;
  }
  if (!Lock(fd, wait, notice)) {
    close(fd);
    return;
  }
  folder_fd_ = fd;
  held_ = true;
}

// Tries without waiting first; a wait of more than half a second is told, with the holder.
bool FolderLock::Lock(int fd, Wait wait, const WaitNotice& notice) {
  const int operation = kind_ == Kind::kExclusive ? LOCK_EX : LOCK_SH;
  const Clock::time_point quiet_until = Clock::now() + kQuietWait;
  for (;;) {
    if (Flock(fd, operation | LOCK_NB) == 0) return true;
    if (errno != EWOULDBLOCK) {
      error_ = errno;
      return false;
    }
    if (wait == Wait::kNo) {
      holder_ = FindLockHolder(fd);
      return false;
    }
    if (Clock::now() >= quiet_until) break;
    std::this_thread::sleep_for(kRetryEvery);
  }
  if (notice && !told_) {
    told_ = true;
    notice("waiting for " + Described(FindLockHolder(fd)) + ", which holds a lock on the folder '" +
           folder_ + "'");
  }
  if (Flock(fd, operation) == 0) return true;
  error_ = errno;
  return false;
}

bool FolderLock::StillAt(int fd, const std::string& path) const {
  struct stat held {
  }, there{};
  return fstat(fd, &held) == 0 && lstat(path.c_str(), &there) == 0 && SameFile(held, there);
}

// Only a holder of the exclusive lock removes the file, so that no one holds a lock on a file
// that is gone; a reader does when no one else holds the lock. A file that keeps a record stays.
void FolderLock::RemoveLockFile() {
  if (kind_ == Kind::kShared && Flock(file_fd_, LOCK_EX | LOCK_NB) != 0) return;
  struct stat info {};
  if (fstat(file_fd_, &info) != 0 || !S_ISREG(info.st_mode) || info.st_size != 0) return;
  if (StillAt(file_fd_, lock_file_)) unlink(lock_file_.c_str());
}
