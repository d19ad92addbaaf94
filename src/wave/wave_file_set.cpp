#include "wave/wave_file_set.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstring>

#include "platform/failure.h"

namespace {

constexpr const char* kJournalName = ".wave-files.replacing";

void CheckFolder(const std::string& dir) {
  const std::string shown = dir.empty() ? "." : dir;
  struct stat info {};
  if (stat(shown.c_str(), &info) != 0) {
    throw Failure("cannot use the folder '" + shown + "': " + std::strerror(errno));
  }
  if (!S_ISDIR(info.st_mode)) throw Failure("'" + shown + "' is not a folder");
}

}  // namespace

FileSet WaveFileSet(const std::string& dir) {
  return {dir, kJournalName};
}

void WriteWaveFiles(const std::string& dir, const WaveTables& tables,
                    const std::vector<std::string>& labels, bool overwrite) {
  CheckFolder(dir);
  std::vector<FileText> files;
  for (int i = 0; i < kWaveFileCount; ++i) {
    files.push_back({kWaveFiles[i].name, FormatWaveFile(tables[i], labels)});
  }
  ReplaceFileSet(WaveFileSet(dir), files, overwrite);
}

std::string WaveSetProblem(const std::string& dir, FileSetState state) {
  const std::string shown = "'" + (dir.empty() ? std::string(".") : dir) + "'";
  switch (state) {
    case FileSetState::kWhole:
      return "";
    case FileSetState::kBeingReplaced:
      return "the wave files in " + shown +
             " are being replaced by 'tartini-waves generate' right now; read them when it is done";
    case FileSetState::kHalfReplaced:
      return "the wave files in " + shown +
             " are not one set: 'tartini-waves generate' was killed while it replaced them; "
             "the next generate run in that folder completes the replacement";
  }
  return "";
}
