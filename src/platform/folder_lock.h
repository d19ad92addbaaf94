#pragma once

#include <string>

// An advisory lock (flock) on a folder itself, so that no lock file is left in it. Released
// when the object goes, or when the process ends however it ends.
class FolderLock {
 public:
  enum class Kind { kExclusive, kShared };
  enum class Wait { kUntilFree, kNo };

  FolderLock(const std::string& dir, Kind kind, Wait wait);
  FolderLock(const FolderLock&) = delete;
  FolderLock& operator=(const FolderLock&) = delete;
  ~FolderLock();

  bool held() const { return held_; }
  // The system error when the folder could not be opened or locked (0 when it is only busy).
  int error() const { return error_; }

 private:
  int fd_ = -1;
  bool held_ = false;
  int error_ = 0;
};
