#pragma once

#include <sys/types.h>

#include <string>
#include <string_view>

#include "platform/disk.h"

// A file written completely under a hidden temporary name beside its final path
// (".NAME.tmp-PID-N" in the same folder) and then renamed into place, so that the final path
// always holds either its old contents or all of the new ones. Until it is published, the
// temporary is removed by the destructor and when SIGINT, SIGTERM or SIGHUP end the process.
// Every failure is a Failure that names the final path; the temporary is never shown.
class StagedFile {
 public:
  // First removes the temporaries of the same final path that processes which no longer run
  // left behind (killed outright), then creates its own.
  explicit StagedFile(std::string final_path);
  StagedFile(StagedFile&& other) noexcept;
  StagedFile& operator=(StagedFile&&) = delete;
  StagedFile(const StagedFile&) = delete;
  StagedFile& operator=(const StagedFile&) = delete;
  ~StagedFile();

  void Write(std::string_view bytes);
  // Puts the data on the disk and closes the temporary; Publish needs it.
  void Finish();
  // Renames the temporary over the final path.
  void Publish();
  void Publish(Disk& disk);
  // Gives up the temporary without removing it: a journal names it and completes it later.
  void Keep();

  const std::string& final_path() const { return final_path_; }
  const std::string& temporary_path() const { return temporary_path_; }
  // The temporary's name within its folder.
  std::string temporary_name() const;

 private:
  void Discard();

  std::string final_path_;
  std::string temporary_path_;  // empty once published, kept or discarded
  int fd_ = -1;
  int signal_handle_ = -1;
};

// Temporaries per final path and process: the attempts of one process are numbered from 0.
inline constexpr int kTemporaryAttempts = 100;

// The name within the folder of the temporary that process pid stages for final_name at attempt.
std::string TemporaryName(std::string_view final_name, pid_t pid, int attempt);

// Whether a process of this id runs (this one does).
bool StillRuns(pid_t pid);

// Removes every temporary that process pid may have staged for final_path, found by name, so
// that the leftovers of a killed run go in a folder that cannot be listed too. Returns whether
// none is left.
bool RemoveTemporariesOf(const std::string& final_path, pid_t pid);

// Whether name is one that staging a file named final_name produces in the same folder: exactly
// ".FINAL_NAME.tmp-PID-N" with both numbers as written by this class.
bool IsTemporaryName(std::string_view name, std::string_view final_name);

// The folder part of path ("." for a bare name).
std::string FolderOf(const std::string& path);

// Puts the folder's entries (the renames done in it) on the disk; file systems that cannot
// sync a folder are not an error.
void SyncFolder(const std::string& dir);

// "cannot write 'PATH': REASON", the text of every failure to write a file.
std::string CannotWrite(const std::string& path, int error_code);
