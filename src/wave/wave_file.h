#pragma once

#include <array>
#include <string>
#include <vector>

#include "platform/byte_source.h"
#include "wave/wave_state.h"

// The three wave files in the order the Read command reads them, with their tables.
enum WaveFileIndex : int { kVelo1File, kVelo2File, kVeloDPFile, kWaveFileCount };
struct WaveFileSlot {
  const char* name;
  TWaveTable* table;
};
inline const std::array<WaveFileSlot, kWaveFileCount> kWaveFiles = {{
    {"Velo1.Dat", &Velo1},
    {"Velo2.Dat", &Velo2},
    {"VeloDP.Dat", &VeloDP},
}};

// The tables of one set of wave files, parallel to kWaveFiles.
using WaveTables = std::array<TWaveTable, kWaveFileCount>;

// What a read found besides the values.
struct WaveReadReport {
  // The first record whose numbers were not all in the file (their missing values read as
  // zero), or kPlaces when the file held all records.
  int first_missing_record = kPlaces;
};

// Reads the wave file `name` (exactly as given, relative to the working directory) into table.
// A file holds 633 records of three lines: a line that is ignored, then the real part and the
// imaginary part, each the first token of its line. On failure it throws Failure with the
// user's text and the line of the failing token; the entries read before stay in the table.
void ReadWaveFile(const std::string& name, TWaveTable& table, WaveReadReport* report = nullptr);

// The same, from any source of bytes.
void ReadWaveData(ByteSource& source, TWaveTable& table, WaveReadReport* report = nullptr);

// The text of a wave file: for each of the 633 places its label line, then the real and the
// imaginary part, each on its own line with 17 significant digits, so that reading the file
// gives back exactly these doubles. Lines end in LF.
std::string FormatWaveFile(const TWaveTable& table, const std::vector<std::string>& labels);
