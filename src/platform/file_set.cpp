#include "platform/file_set.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <sstream>

#include "platform/path_in_dir.h"
#include "platform/removal_on_signal.h"
#include "platform/staged_file.h"

namespace {

std::string Quoted(const std::string& path) {
  return "'" + path + "'";
}

std::string Folder(const FileSet& set) {
  return set.dir.empty() ? "." : set.dir;
}

std::string JournalPath(const FileSet& set) {
  return PathInDir(set.dir, set.journal_name);
}

bool Exists(const std::string& path) {
  struct stat info {};
  return lstat(path.c_str(), &info) == 0;
}

// One line "TEMPORARY/FINAL" per file, both names within the folder: '/' is in neither.
std::string JournalText(const std::vector<StagedFile>& staged) {
  std::string text;
  for (const StagedFile& file : staged) {
    const std::string& temporary = file.temporary_path();
    const std::string& final_path = file.final_path();
    text += temporary.substr(temporary.rfind('/') + 1) + "/" +
            final_path.substr(final_path.rfind('/') + 1) + "\n";
  }
  return text;
}

struct Rename {
  std::string from;
  std::string to;
};

std::vector<Rename> ReadJournal(const FileSet& set, const std::string& text) {
  std::vector<Rename> renames;
  std::istringstream lines(text);
  std::string line;
  while (std::getline(lines, line)) {
    const std::size_t slash = line.find('/');
    if (slash == 0 || slash == std::string::npos || slash + 1 == line.size() ||
        line.find('/', slash + 1) != std::string::npos) {
      throw Failure(Quoted(JournalPath(set)) + " is damaged; remove it and write the files again");
    }
    renames.push_back(
        {PathInDir(set.dir, line.substr(0, slash)), PathInDir(set.dir, line.substr(slash + 1))});
  }
  return renames;
}

// Runs with the folder locked.
void CompleteUnderLock(const FileSet& set) {
  const std::string journal = JournalPath(set);
  std::ifstream file(journal, std::ios::binary);
  if (!file) return;
  std::ostringstream text;
  text << file.rdbuf();
  for (const Rename& rename : ReadJournal(set, text.str())) {
    if (!Exists(rename.from)) continue;  // renamed before the run was killed
    if (std::rename(rename.from.c_str(), rename.to.c_str()) != 0) {
      throw Failure("an interrupted run left the files in " + Quoted(Folder(set)) +
                    " half replaced, and completing it failed: " + CannotWrite(rename.to, errno));
    }
  }
  SyncFolder(Folder(set));
  unlink(journal.c_str());
  SyncFolder(Folder(set));
}

void CheckTargets(const FileSet& set, const std::vector<FileText>& files, bool overwrite) {
  for (const FileText& file : files) {
    const std::string path = PathInDir(set.dir, file.name);
    struct stat info {};
    if (lstat(path.c_str(), &info) != 0) continue;
    if (!overwrite) throw FileExists(path);
    if (S_ISDIR(info.st_mode)) {
      throw Failure(CannotWrite(path, EISDIR) + "; none of the files was replaced");
    }
  }
}

std::string Listed(const std::vector<StagedFile>& staged, std::size_t count) {
  std::string list;
  for (std::size_t i = 0; i < count; ++i) {
    if (i > 0) list += i + 1 == count ? " and " : ", ";
    list += Quoted(staged[i].final_path());
  }
  return list;
}

// The renames, journalled. Signals are held meanwhile, so that SIGINT and its kind end the
// process before or after them; only SIGKILL or a crash can leave the journal behind.
void Commit(const FileSet& set, std::vector<StagedFile>& staged) {
  const std::string dir = Folder(set);
  const SignalsHeld held;
  StagedFile journal(JournalPath(set));
  journal.Write(JournalText(staged));
  journal.Finish();
  journal.Publish();
  SyncFolder(dir);
  for (std::size_t i = 0; i < staged.size(); ++i) {
    try {
      staged[i].Publish();
    } catch (const Failure& failure) {
      if (i == 0) {
        unlink(JournalPath(set).c_str());
        throw Failure(std::string(failure.what()) + "; none of the files was replaced");
      }
      for (std::size_t rest = i; rest < staged.size(); ++rest) staged[rest].Keep();
      throw Failure(std::string(failure.what()) + "; " + Listed(staged, i) +
                    (i == 1 ? " was" : " were") +
                    " replaced already, and the next run that writes the files completes the set");
    }
  }
  SyncFolder(dir);
  // Should the removal be lost in a crash, the journal only names temporaries that are gone.
  unlink(JournalPath(set).c_str());
}

}  // namespace

void ReplaceFileSet(const FileSet& set, const std::vector<FileText>& files, bool overwrite) {
  const std::string dir = Folder(set);
  const FolderLock lock(dir, FolderLock::Kind::kExclusive, FolderLock::Wait::kUntilFree);
  if (!lock.held()) {
    throw Failure("cannot lock the folder " + Quoted(dir) + ": " + std::strerror(lock.error()));
  }
  CompleteUnderLock(set);
  CheckTargets(set, files, overwrite);
  std::vector<StagedFile> staged;
  staged.reserve(files.size());
  for (const FileText& file : files) {
    staged.emplace_back(PathInDir(set.dir, file.name));
    staged.back().Write(file.text);
    staged.back().Finish();
  }
  Commit(set, staged);
}

void CompleteInterruptedReplacement(const FileSet& set) {
  const std::string dir = Folder(set);
  const FolderLock lock(dir, FolderLock::Kind::kExclusive, FolderLock::Wait::kUntilFree);
  if (lock.held()) CompleteUnderLock(set);
}

FileSetReading::FileSetReading(const FileSet& set)
    : lock_(Folder(set), FolderLock::Kind::kShared, FolderLock::Wait::kNo) {
  if (!lock_.held() && lock_.error() == 0) {
    state_ = FileSetState::kBeingReplaced;
  } else if (lock_.held() && Exists(JournalPath(set))) {
    state_ = FileSetState::kHalfReplaced;
  }
}
