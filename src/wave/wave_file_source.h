#pragma once

#include <array>
#include <cstddef>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "wave/wave_file.h"

// Where the window's Read finds the three wave files: a folder on the disk for the desktop, a
// set held in memory for the page. Tests read either without a window.
class WaveFileSource {
 public:
  // The tables to read into, parallel to kWaveFiles.
  using Tables = std::array<TWaveTable*, kWaveFileCount>;

  // Reads the three files in the order of kWaveFiles. On a failure it throws Failure with the
  // user's text; the tables read before, and the entries read of the failing one, keep what
  // they got.
  virtual void ReadSet(const Tables& tables) = 0;

 protected:
  ~WaveFileSource() = default;
};

// The wave files of a folder. A folder whose set a generate run is replacing, or left half
// replaced, is refused with "Dateizugriff verweigert" before a file is read, so that no view
// shows a mixed set.
class FolderWaveFiles final : public WaveFileSource {
 public:
  // dir "" is the working folder, where the window reads.
  explicit FolderWaveFiles(std::string dir = "") : dir_(std::move(dir)) {}
  void ReadSet(const Tables& tables) override;

 private:
  std::string dir_;
};

// Wave files by name with their bytes, as a folder would hold them.
using WaveFileBytes = std::map<std::string, std::string>;

// The largest wave file a set held in memory takes from the user: far beyond any set the model
// writes (tens of kilobytes) and beyond the sets the desktop is known to read (50 MB). The page
// refuses a larger chosen file, with the box of a file it is denied, before it reads it.
inline constexpr std::size_t kLargestChosenWaveFileBytes = std::size_t{128} * 1024 * 1024;

// A set held in memory: the page's bundled files, or the files the user chose there, gathered
// over several choices. A file it lacks, or knows only as unreadable, fails as a missing file:
// "Datei nicht gefunden". Copies share the files' bytes.
class MemoryWaveFiles final : public WaveFileSource {
 public:
  MemoryWaveFiles() = default;
  explicit MemoryWaveFiles(WaveFileBytes files) { Add(std::move(files)); }

  // Adds files, each replacing the one of its name. An unreadable name was chosen but could not
  // be read (deleted or moved since): it counts as there and fails as missing when read.
  void Add(WaveFileBytes files, const std::vector<std::string>& unreadable = {});
  // The names in kWaveFiles the set holds no file of, in that order.
  std::vector<std::string> MissingNames() const;

  void ReadSet(const Tables& tables) override;

 private:
  // nullptr for a file that could not be read.
  std::map<std::string, std::shared_ptr<const std::string>> files_;
};
