#pragma once

#include <sys/types.h>

#include <string>
#include <vector>

// The writers at work in a folder, kept in its lock file (see FolderLock) as one process id a
// line: a writer enters itself before it stages a file and takes itself out when it is done, so
// the ids that stay are those of runs killed outright, whose temporaries can then be found by
// name where the folder cannot be listed. The file is rewritten in place, since the lock is on
// it; a line torn by a crash is not a number and is dropped.
class RunRecord {
 public:
  // fd: the lock file at path, held exclusively and open for writing; -1 keeps no record.
  RunRecord(int fd, std::string path);
  // Takes this run out again.
  ~RunRecord();
  RunRecord(const RunRecord&) = delete;
  RunRecord& operator=(const RunRecord&) = delete;

  // The runs recorded that no longer run. This process's own id among them was an earlier
  // process's, since this run has not entered itself yet.
  std::vector<pid_t> Ended() const;
  // A run whose temporaries are all gone.
  void Forget(pid_t pid);
  // While this run is the only one recorded, SIGINT, SIGTERM and SIGHUP remove the lock file as
  // they remove its temporaries, so that an interrupted run leaves nothing behind.
  void EnterThisRun();

 private:
  void Write() const;

  int fd_;
  std::string path_;
  std::vector<pid_t> pids_;
  bool entered_ = false;
  int signal_handle_ = -1;
};
