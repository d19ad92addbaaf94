#include "wave/wave_file_set.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstring>

#include "platform/failure.h"
#include "platform/path_in_dir.h"

namespace {

constexpr const char* kJournalName = ".wave-files.replacing";
constexpr const char* kLockFileName = ".wave-files.lock";
// The command name of the process that replaces wave files, as the system lists it.
constexpr const char* kWriterCommand = "tartini-waves";

std::string Shown(const std::string& dir) {
  return dir.empty() ? std::string(".") : dir;
}

void CheckFolder(const std::string& dir) {
  const std::string shown = Shown(dir);
  struct stat info {};
  if (stat(shown.c_str(), &info) != 0) {
    throw Failure("cannot use the folder '" + shown + "': " + std::strerror(errno));
  }
  if (!S_ISDIR(info.st_mode)) throw Failure("'" + shown + "' is not a folder");
}

std::string BeingReplaced(const std::string& folder, const LockHolder& holder) {
  if (holder.command == kWriterCommand) {
    return "the wave files in " + folder + " are being replaced by 'tartini-waves generate' " +
           "(process " + std::to_string(holder.pid) + ") right now; read them when it is done";
  }
  return "the folder " + folder + " is locked by " + Described(holder) +
         ", so its wave files may be changing right now; read them when it lets go of the lock";
}

}  // namespace

FileSet WaveFileSet(const std::string& dir) {
  FileSet set{dir, {}, kJournalName, kLockFileName};
  for (const WaveFileSlot& slot : kWaveFiles) set.names.push_back(slot.name);
  return set;
}

void WriteWaveFiles(const std::string& dir, const WaveTables& tables,
                    const std::vector<std::string>& labels, const ReplaceOptions& options) {
  CheckFolder(dir);
  std::vector<std::string> contents;
  for (const TWaveTable& table : tables) contents.push_back(FormatWaveFile(table, labels));
  RealDisk disk;
  ReplaceFileSet(disk, WaveFileSet(dir), contents, options);
}

WaveSetReading::WaveSetReading(const std::string& dir)
    : dir_(dir), reading_(WaveFileSet(dir)), problem_(WaveSetProblem(dir, reading_)) {
  if (reading_.state() == FileSetState::kLeftoverJournal) {
    warning_ = PathInDir(dir, kJournalName) +
               ": warning: left over from a replacement that renamed all its files (they are "
               "the ones it lists); ignored";
  }
}

std::string WaveSetReading::ProblemAfterReading() const {
  if (reading_.Unchanged()) return "";
  return "the wave files in '" + Shown(dir_) +
         "' were replaced while they were read, so they may not be one set; read them again";
}

std::string WaveSetProblem(const std::string& dir, const FileSetReading& reading) {
  const std::string folder = "'" + Shown(dir) + "'";
  switch (reading.state()) {
    case FileSetState::kWhole:
    case FileSetState::kLeftoverJournal:
      return "";
    case FileSetState::kBeingReplaced:
      return BeingReplaced(folder, reading.holder());
    case FileSetState::kHalfReplaced:
      return "the wave files in " + folder +
             " are not one set: 'tartini-waves generate' was stopped while it replaced them; "
             "the next generate run in that folder completes the replacement";
    case FileSetState::kDamagedJournal:
      return "the wave files in " + folder + " may not be one set: '" +
             PathInDir(dir, kJournalName) +
             "' is damaged or was not written by 'tartini-waves generate'; remove it and write "
             "the files again with 'tartini-waves generate --force'";
  }
  return "";
}
