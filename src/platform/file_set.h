#pragma once

#include <string>
#include <vector>

#include "platform/failure.h"
#include "platform/folder_lock.h"

// Files in one folder that belong together and are replaced together, such as the three wave
// files of one computation. A replacement takes an exclusive lock on the folder, so concurrent
// runs follow one another. Every new file is staged and on the disk before the first rename.
// A small journal (journal_name in the folder) lists the renames; it is on the disk before the
// first and removed after the last, so a run that was killed in between leaves the journal, and
// the next replacement completes the renames before anything else. Readers see the journal.
struct FileSet {
  std::string dir;           // "" or "." for the current folder
  std::string journal_name;  // a hidden name in dir
};

struct FileText {
  std::string name;  // within the folder
  std::string text;
};

// A file would have been overwritten.
class FileExists : public Failure {
 public:
  explicit FileExists(const std::string& path)
      : Failure("'" + path + "' exists already and was not overwritten"), path_(path) {}
  const std::string& path() const { return path_; }

 private:
  std::string path_;
};

// Replaces the files of the set all or nothing as far as the file system allows. Unless
// overwrite is set, an existing file is an error (FileExists) and nothing is written. A folder
// in the way of a file is found before anything is replaced. Should a rename still fail after
// the first, the message says which files were replaced, and the next replacement completes
// the set.
void ReplaceFileSet(const FileSet& set, const std::vector<FileText>& files, bool overwrite);

// Completes the renames of a replacement that was killed half-way, if there is one.
void CompleteInterruptedReplacement(const FileSet& set);

enum class FileSetState {
  kWhole,          // no replacement is under way
  kBeingReplaced,  // a running process replaces the files right now
  kHalfReplaced,   // a replacement was killed half-way; the files do not belong together
};

// Holds the folder against replacements while the files are read, without waiting: when a
// replacement runs, or was killed half-way, the state says so.
class FileSetReading {
 public:
  explicit FileSetReading(const FileSet& set);
  FileSetState state() const { return state_; }

 private:
  FolderLock lock_;
  FileSetState state_ = FileSetState::kWhole;
};
