#pragma once

// Whole sets of wave files as generate writes them, for tests that stage folders by hand: three
// distinct sets, so that a folder holding files of two of them shows as mixed.

#include <array>
#include <filesystem>
#include <set>
#include <string>

#include "cochlea/generation.h"
#include "support/file_bytes.h"
#include "wave/wave_file.h"

namespace tartini::test {

using WaveSet = std::array<std::string, kWaveFileCount>;

inline constexpr const char* kSetJournal = ".wave-files.replacing";
inline const std::set<std::string> kJustTheSet = {"Velo1.Dat", "Velo2.Dat", "VeloDP.Dat"};

// The bytes of the three files that generate writes for f1.
inline WaveSet GeneratedSet(double f1) {
  tartini::cochlea::GenerationSettings settings;
  settings.f1_hz = f1;
  const tartini::cochlea::GeneratedWaves waves = tartini::cochlea::GenerateWaves(settings);
  WaveSet set;
  for (int i = 0; i < kWaveFileCount; ++i) set[i] = FormatWaveFile(waves.tables[i], waves.labels);
  return set;
}

// Generate's sets for f1 = 1000, 2000 and 3000 Hz, each made once.
inline const WaveSet& SetA() {
  static const WaveSet set = GeneratedSet(1000);
  return set;
}
inline const WaveSet& SetB() {
  static const WaveSet set = GeneratedSet(2000);
  return set;
}
inline const WaveSet& SetC() {
  static const WaveSet set = GeneratedSet(3000);
  return set;
}

// The set in folder, file by file.
inline WaveSet SetInFolder(const std::filesystem::path& folder) {
  WaveSet set;
  for (int i = 0; i < kWaveFileCount; ++i) set[i] = ReadBytes(folder / kWaveFiles[i].name);
  return set;
}

// The names in folder.
inline std::set<std::string> Entries(const std::filesystem::path& folder) {
  std::set<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    names.insert(entry.path().filename().string());
  }
  return names;
}

}  // namespace tartini::test
