#pragma once

#include <functional>
#include <string>

#include "platform/lock_holder.h"

// An advisory lock (flock) on a folder, released when the object goes, or when the process
// ends however it ends.
//
// Runs differ in what they may do in a folder: one that may not list it cannot open it, one that
// may not write it cannot create a file in it. So that any two runs lock at least one thing in
// common, each takes, always in this order (so that no two wait for each other):
//   1. the lock file lock_file_name in the folder, created when it is not there and this run
//      may create it; a lock counts only when that file is still in place after it was taken,
//      and its holders remove it when they are done, unless a record is kept in it (an empty
//      file only);
//   2. the folder itself, when this run may open it.
// Every run that may write the folder locks the file, and a writer holds it for as long as it
// is there. The one case a lock cannot cover: a run that may not write the folder and finds no
// lock file holds only the folder (or nothing, when it may only search it), so a writer that
// comes after it and may not list the folder is not held back; a reader learns that afterwards
// (see FileSetReading::Unchanged).
class FolderLock {
 public:
  enum class Kind { kExclusive, kShared };
  enum class Wait { kUntilFree, kNo };
  // Told once, when a lock that is waited for is still held after half a second, which
  // process holds it.
  using WaitNotice = std::function<void(const std::string& message)>;

  FolderLock(const std::string& dir, const std::string& lock_file_name, Kind kind, Wait wait,
             const WaitNotice& notice = {});
  FolderLock(const FolderLock&) = delete;
  FolderLock& operator=(const FolderLock&) = delete;
  ~FolderLock();

  bool held() const { return held_; }
  // The system error when the folder or its lock file could not be opened or locked (0 when
  // it is only busy).
  int error() const { return error_; }
  // Who holds the lock, when it was busy and not waited for.
  const LockHolder& holder() const { return holder_; }
  // The lock file, open for reading and writing, when this run holds it exclusively and may
  // write it; -1 otherwise. Its path is lock_file_path().
  int writable_lock_file() const;
  const std::string& lock_file_path() const { return lock_file_; }

 private:
  bool LockTheFile(const std::string& path, Wait wait, const WaitNotice& notice);
  void LockTheFolder(Wait wait, const WaitNotice& notice);
  bool Lock(int fd, Wait wait, const WaitNotice& notice);
  bool StillAt(int fd, const std::string& path) const;
  void RemoveLockFile();

  std::string folder_;  // as shown to the user
  Kind kind_;
  int file_fd_ = -1;  // the lock file, while held
  bool file_writable_ = false;
  int folder_fd_ = -1;  // the folder, while held
  bool held_ = false;
  int error_ = 0;
  LockHolder holder_;
  bool told_ = false;      // the wait notice was given
  std::string lock_file_;  // the path of the lock file when one is held
};
