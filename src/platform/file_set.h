#pragma once

#include <string>
#include <vector>

#include "platform/disk.h"
#include "platform/failure.h"
#include "platform/folder_lock.h"

// Files in one folder that belong together and are replaced together, such as the three wave
// files of one computation. A replacement takes an exclusive lock on the folder, so concurrent
// runs follow one another. Every new file is staged and on the disk before the first rename.
// A small journal (journal_name in the folder, see replacement_journal.h) lists the staged files
// with their fingerprints; it is on the disk before the first rename and removed after the
// last, so a run that was killed in between leaves the journal, and the next replacement
// completes the renames before anything else, each staged file checked against its line first.
// Readers see the journal.
struct FileSet {
  std::string dir;                 // "" or "." for the current folder
  std::vector<std::string> names;  // the files within dir, in the order they are replaced
  std::string journal_name;        // a hidden name in dir
  std::string lock_file_name;      // a hidden name in dir, used only as FolderLock says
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

// A replacement failed after it changed the files: after some of its own were replaced (its
// journal stays, and the next replacement completes the set), or after it completed an
// interrupted replacement. The message says which.
class PartlyReplaced : public Failure {
 public:
  using Failure::Failure;
};

struct ReplaceOptions {
  bool overwrite = false;              // replace existing files
  FolderLock::WaitNotice wait_notice;  // told when another run holds the folder for long
};

// Replaces the files of the set (contents parallel to set.names) all or nothing as far as the
// file system allows. Unless overwrite is set, an existing file is an error (FileExists) and
// nothing is written, not even the completion of an interrupted replacement. Before the first
// rename every name it renames over or away is checked (a folder in the way of a file, a file
// of another user in a sticky folder, see WhyNotReplaceable): a run that could not complete the
// set changes nothing and says why. Should a rename still fail once the folder was changed, the
// message says what was changed (PartlyReplaced). A journal that no replacement wrote, or whose
// staged files are not the ones it lists, is refused, and nothing is touched.
void ReplaceFileSet(Disk& disk, const FileSet& set, const std::vector<std::string>& contents,
                    const ReplaceOptions& options);

enum class FileSetState {
  kWhole,            // no replacement is under way
  kLeftoverJournal,  // whole: a replacement renamed all its files but its journal was left
  kBeingReplaced,    // another process holds the folder's lock, a replacement perhaps
  kHalfReplaced,     // a replacement was stopped half-way; the files do not belong together
  kDamagedJournal,   // the journal is not one a replacement wrote; the set may be mixed
};

// Holds the folder against replacements while the files are read, without waiting: when a
// replacement runs, or was stopped half-way, the state says so. It decides from what is on the
// disk: a journal whose staged files are all gone while the files are the very ones it lists
// is only left over; one with a staged file that is not the one it lists is damaged.
class FileSetReading {
 public:
  explicit FileSetReading(const FileSet& set);
  FileSetState state() const { return state_; }
  // Whether the files may be read as one set now.
  bool readable() const {
    return state_ == FileSetState::kWhole || state_ == FileSetState::kLeftoverJournal;
  }
  // Who holds the folder when it is being replaced.
  const LockHolder& holder() const { return lock_.holder(); }
  // Asked once the files are read: whether they are still the files that were there before the
  // journal was looked at, so that no replacement renamed any of them meanwhile. Only a reader
  // that could take no lock a writer takes (see FolderLock) can find them changed.
  bool Unchanged() const;

 private:
  // A file as the system tells it apart from the one a rename puts in its place.
  struct Identity {
    bool present = false;
    unsigned long long device = 0, inode = 0;
    friend bool operator==(const Identity&, const Identity&) = default;
  };
  std::vector<Identity> Identities() const;

  FileSet set_;
  FolderLock lock_;
  std::vector<Identity> identities_;
  FileSetState state_ = FileSetState::kWhole;
};
