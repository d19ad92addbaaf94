#include "platform/file_set.h"

#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <optional>

#include "platform/path_in_dir.h"
#include "platform/removal_on_signal.h"
#include "platform/replaceable.h"
#include "platform/replacement_journal.h"
#include "platform/run_record.h"
#include "platform/staged_file.h"

namespace {

constexpr const char* kNoneReplaced = "; none of the files was replaced";

std::string Quoted(const std::string& path) {
  return "'" + path + "'";
}

std::string Folder(const FileSet& set) {
  return set.dir.empty() ? "." : set.dir;
}

std::string JournalPath(const FileSet& set) {
  return PathInDir(set.dir, set.journal_name);
}

// What became of a file that a journal says was staged: gone (renamed into place before the
// run stopped), waiting to be renamed (the very bytes the journal lists, under no other name),
// or something else, which no replacement staged.
enum class Staged { kGone, kWaiting, kForeign };

// One per entry of the journal; none when there is no journal to follow.
std::vector<Staged> StagedStates(const FileSet& set, const Journal& journal) {
  std::vector<Staged> states;
  for (const JournalEntry& entry : journal.entries) {
    const std::string path = PathInDir(set.dir, entry.temporary);
    struct stat info {};
    if (lstat(path.c_str(), &info) != 0) {
      states.push_back(Staged::kGone);
    } else {
      states.push_back(LoneFileHasFingerprint(path, entry.fingerprint) ? Staged::kWaiting
                                                                       : Staged::kForeign);
    }
  }
  return states;
}

bool Any(const std::vector<Staged>& states, Staged state) {
  return std::find(states.begin(), states.end(), state) != states.end();
}

// Whether the set's files are the very ones the journal lists: then its renames were all done.
bool FilesAreTheJournals(const FileSet& set, const Journal& journal) {
  for (std::size_t i = 0; i < set.names.size(); ++i) {
    if (!FileHasFingerprint(PathInDir(set.dir, set.names[i]), journal.entries[i].fingerprint)) {
      return false;
    }
  }
  return true;
}

Failure DamagedJournal(const FileSet& set) {
  return Failure(Quoted(JournalPath(set)) +
                 " is damaged or was not written by a replacement of these files; remove it and "
                 "write the files again");
}

std::string HalfReplaced(const FileSet& set) {
  return "an interrupted run left the files in " + Quoted(Folder(set)) + " half replaced";
}

std::string Listed(const std::vector<std::string>& paths) {
  std::string list;
  for (std::size_t i = 0; i < paths.size(); ++i) {
    if (i > 0) list += i + 1 == paths.size() ? " and " : ", ";
    list += Quoted(paths[i]);
  }
  return list + (paths.size() == 1 ? " was" : " were");
}

void CheckTargets(const FileSet& set, bool overwrite) {
  for (const std::string& name : set.names) {
    const std::string path = PathInDir(set.dir, name);
    struct stat info {};
    if (lstat(path.c_str(), &info) != 0) continue;
    if (!overwrite) throw FileExists(path);
    if (S_ISDIR(info.st_mode)) throw Failure(CannotWrite(path, EISDIR) + kNoneReplaced);
  }
}

// Every entry that this run renames over or away, checked before the first rename (see
// WhyNotReplaceable), so that a run that could not complete the set changes nothing: the files
// of an interrupted replacement and their final names, this run's final names, the journal.
void CheckReplaceable(const FileSet& set, const Journal& journal,
                      const std::vector<Staged>& states) {
  const bool half = Any(states, Staged::kWaiting);
  const std::string prefix = half ? HalfReplaced(set) + ", and this run cannot complete it: " : "";
  for (std::size_t i = 0; i < set.names.size(); ++i) {
    const std::string final_path = PathInDir(set.dir, set.names[i]);
    if (half && states[i] == Staged::kWaiting) {
      const std::string reason =
          WhyNotReplaceable(PathInDir(set.dir, journal.entries[i].temporary));
      if (!reason.empty()) {
        throw Failure(prefix + "cannot move the file it staged for " + Quoted(final_path) + ": " +
                      reason + kNoneReplaced);
      }
    }
    const std::string reason = WhyNotReplaceable(final_path);
    if (!reason.empty()) {
      throw Failure(prefix + "cannot replace " + Quoted(final_path) + ": " + reason +
                    kNoneReplaced);
    }
  }
  const std::string reason = WhyNotReplaceable(JournalPath(set));
  if (!reason.empty()) {
    throw Failure(prefix + "cannot replace " + Quoted(JournalPath(set)) + ": " + reason +
                  kNoneReplaced);
  }
}

// Completes what an earlier replacement left: renames the files it staged, each checked against
// its journal line already, into place, and removes its journal once the files are the ones it
// lists. Otherwise the journal stays until this run's own takes its place, so that readers go on
// refusing a mixed set should this run stop first. Runs with the folder locked; returns whether
// it renamed any file.
bool Recover(Disk& disk, const FileSet& set, const Journal& journal,
             const std::vector<Staged>& states) {
  std::vector<std::string> completed;
  for (std::size_t i = 0; i < states.size(); ++i) {
    if (states[i] != Staged::kWaiting) continue;
    const std::string final_path = PathInDir(set.dir, set.names[i]);
    if (const int error =
            disk.Rename(PathInDir(set.dir, journal.entries[i].temporary), final_path)) {
      const std::string failed =
          HalfReplaced(set) + ", and completing it failed: " + CannotWrite(final_path, error);
      if (completed.empty()) throw Failure(failed);
      throw PartlyReplaced(failed + "; " + Listed(completed) +
                           " completed already, and the next run that writes the files "
                           "completes the rest");
    }
    completed.push_back(final_path);
  }
  if (completed.empty() || !FilesAreTheJournals(set, journal)) return !completed.empty();
  SyncFolder(Folder(set));
  disk.RemoveFile(JournalPath(set));  // one that stays is only left over, and harmless
  SyncFolder(Folder(set));
  return true;
}

// After this run completed an interrupted replacement, a failure before its own first rename
// leaves the folder changed: the message says so, and the status is that of a changed folder.
PartlyReplaced AfterCompletion(const FileSet& set, const Failure& failure) {
  return PartlyReplaced(std::string(failure.what()) + "; this run had completed the set that " +
                        "an interrupted run left half replaced in " + Quoted(Folder(set)) +
                        ", and wrote none of its own files");
}

// The temporaries of writers recorded in the lock file that were killed outright, found by the
// names they would have used, since the folder may not be listable.
void RemoveTemporariesOfEndedRuns(const FileSet& set, RunRecord& record) {
  for (const pid_t pid : record.Ended()) {
    bool all_gone = RemoveTemporariesOf(JournalPath(set), pid);
    for (const std::string& name : set.names) {
      all_gone = RemoveTemporariesOf(PathInDir(set.dir, name), pid) && all_gone;
    }
    if (all_gone) record.Forget(pid);
  }
}

std::vector<JournalEntry> JournalEntries(const std::vector<StagedFile>& staged,
                                         const std::vector<std::string>& contents) {
  std::vector<JournalEntry> entries;
  for (std::size_t i = 0; i < staged.size(); ++i) {
    entries.push_back({staged[i].temporary_name(), FingerprintOf(contents[i])});
  }
  return entries;
}

std::vector<std::string> FinalPaths(const std::vector<StagedFile>& staged, std::size_t count) {
  std::vector<std::string> paths;
  for (std::size_t i = 0; i < count; ++i) paths.push_back(staged[i].final_path());
  return paths;
}

// A failure before this run's first file is in place.
[[noreturn]] void FailBeforeOwnRenames(const FileSet& set, const Failure& failure,
                                       bool completed_first) {
  if (completed_first) throw AfterCompletion(set, failure);
  throw Failure(std::string(failure.what()) + kNoneReplaced);
}

// The renames, journalled. Signals are held meanwhile, so that SIGINT and its kind end the
// process before or after them; only SIGKILL or a crash can leave the journal behind.
void Commit(Disk& disk, const FileSet& set, std::vector<StagedFile>& staged, StagedFile& journal,
            bool completed_first) {
  const std::string dir = Folder(set);
  const SignalsHeld held;
  try {
    journal.Publish(disk);
  } catch (const Failure& failure) {
    FailBeforeOwnRenames(set, failure, completed_first);
  }
  SyncFolder(dir);
  for (std::size_t i = 0; i < staged.size(); ++i) {
    try {
      staged[i].Publish(disk);
    } catch (const Failure& failure) {
      if (i == 0) {
        disk.RemoveFile(JournalPath(set));
        FailBeforeOwnRenames(set, failure, completed_first);
      }
      for (std::size_t rest = i; rest < staged.size(); ++rest) staged[rest].Keep();
      throw PartlyReplaced(
          std::string(failure.what()) + "; " + Listed(FinalPaths(staged, i)) +
          " replaced already, and the next run that writes the files completes the set");
    }
  }
  SyncFolder(dir);
  // Should the removal be lost in a crash, the journal is only left over (see FileSetReading).
  disk.RemoveFile(JournalPath(set));
}

// Stages and commits this run's own files, its process entered in the record meanwhile.
void WriteOwnSet(Disk& disk, const FileSet& set, const std::vector<std::string>& contents,
                 const FolderLock& lock, bool completed_first) {
  RunRecord record(lock.writable_lock_file(), lock.lock_file_path());
  RemoveTemporariesOfEndedRuns(set, record);
  record.EnterThisRun();
  std::vector<StagedFile> staged;
  staged.reserve(set.names.size());
  std::optional<StagedFile> journal;
  try {
    for (std::size_t i = 0; i < set.names.size(); ++i) {
      staged.emplace_back(PathInDir(set.dir, set.names[i]));
      staged.back().Write(contents[i]);
      staged.back().Finish();
    }
    journal.emplace(JournalPath(set));
    journal->Write(JournalText(JournalEntries(staged, contents)));
    journal->Finish();
  } catch (const Failure& failure) {
    if (completed_first) throw AfterCompletion(set, failure);
    throw;
  }
  Commit(disk, set, staged, *journal, completed_first);
}

}  // namespace

void ReplaceFileSet(Disk& disk, const FileSet& set, const std::vector<std::string>& contents,
                    const ReplaceOptions& options) {
  const FolderLock lock(set.dir, set.lock_file_name, FolderLock::Kind::kExclusive,
                        FolderLock::Wait::kUntilFree, options.wait_notice);
  if (!lock.held()) {
    throw Failure("cannot lock the folder " + Quoted(Folder(set)) + ": " +
                  std::strerror(lock.error()));
  }
  const Journal journal = ReadJournal(JournalPath(set), set.names);
  const std::vector<Staged> states = StagedStates(set, journal);
  if (journal.status == Journal::Status::kDamaged || Any(states, Staged::kForeign)) {
    throw DamagedJournal(set);
  }
  CheckTargets(set, options.overwrite);
  CheckReplaceable(set, journal, states);
  const bool completed_first = Recover(disk, set, journal, states);
  WriteOwnSet(disk, set, contents, lock, completed_first);
}

FileSetReading::FileSetReading(const FileSet& set)
    : set_(set),
      lock_(set.dir, set.lock_file_name, FolderLock::Kind::kShared, FolderLock::Wait::kNo) {
  // Before the journal: a replacement that begins after it was looked at renames a file after
  // this, and Unchanged sees it.
  identities_ = Identities();
  if (!lock_.held() && lock_.error() == 0) {
    state_ = FileSetState::kBeingReplaced;
    return;
  }
  const Journal journal = ReadJournal(JournalPath(set), set.names);
  if (journal.status == Journal::Status::kAbsent) return;
  const std::vector<Staged> states = StagedStates(set, journal);
  if (journal.status == Journal::Status::kDamaged || Any(states, Staged::kForeign)) {
    state_ = FileSetState::kDamagedJournal;
  } else if (Any(states, Staged::kWaiting) || !FilesAreTheJournals(set, journal)) {
    state_ = FileSetState::kHalfReplaced;
  } else {
    state_ = FileSetState::kLeftoverJournal;
  }
}

std::vector<FileSetReading::Identity> FileSetReading::Identities() const {
  std::vector<Identity> identities;
  for (const std::string& name : set_.names) {
    struct stat info {};
    if (lstat(PathInDir(set_.dir, name).c_str(), &info) != 0) {
      identities.push_back({});
    } else {
      identities.push_back({true, static_cast<unsigned long long>(info.st_dev),
                            static_cast<unsigned long long>(info.st_ino)});
    }
  }
  return identities;
}

bool FileSetReading::Unchanged() const {
  return Identities() == identities_;
}
