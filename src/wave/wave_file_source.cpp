#include "wave/wave_file_source.h"

#include "platform/byte_source.h"
#include "platform/failure.h"
#include "platform/path_in_dir.h"
#include "wave/wave_file_set.h"

void FolderWaveFiles::ReadSet(const Tables& tables) {
  // Held while the files are read, so that no generate run replaces them halfway through.
  const WaveSetReading reading(dir_);
  if (!reading.may_read()) throw Failure(kMsgAccessDenied);
  for (int i = 0; i < kWaveFileCount; ++i) {
    ReadWaveFile(PathInDir(dir_, kWaveFiles[i].name), *tables[i]);
  }
  if (!reading.ProblemAfterReading().empty()) throw Failure(kMsgAccessDenied);
}

void MemoryWaveFiles::Add(WaveFileBytes files, const std::vector<std::string>& unreadable) {
  for (auto& [name, bytes] : files) {
    files_[name] = std::make_shared<const std::string>(std::move(bytes));
  }
  for (const std::string& name : unreadable) files_[name] = nullptr;
}

std::vector<std::string> MemoryWaveFiles::MissingNames() const {
  std::vector<std::string> missing;
  for (const WaveFileSlot& slot : kWaveFiles) {
    if (!files_.contains(slot.name)) missing.emplace_back(slot.name);
  }
  return missing;
}

void MemoryWaveFiles::ReadSet(const Tables& tables) {
  for (int i = 0; i < kWaveFileCount; ++i) {
    const auto file = files_.find(kWaveFiles[i].name);
    if (file == files_.end() || file->second == nullptr) throw Failure(kMsgFileNotFound);
    MemorySource source(*file->second);
    ReadWaveData(source, *tables[i]);
  }
}
