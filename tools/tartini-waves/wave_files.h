#pragma once

#include <array>
#include <iosfwd>
#include <string>

#include "wave/wave_state.h"

// The three wave files in the order the program reads them, with their tables.
struct WaveFileSlot {
  const char* name;
  TWaveTable* table;
};
inline const std::array<WaveFileSlot, 3> kWaveFiles = {{
    {"Velo1.Dat", &Velo1},
    {"Velo2.Dat", &Velo2},
    {"VeloDP.Dat", &VeloDP},
}};

// dir joined with a file name; "." or "" leave the bare name, as the program would open it.
std::string PathInDir(const std::string& dir, const std::string& name);

// Reads the three files from dir as the program's Read command does, stopping at the first
// failure, which is printed to err as "FILE:LINE: MESSAGE" (or "FILE: MESSAGE" when it failed to
// open) with the text of the error box. Files that end early are warned about on err.
// Returns true when all three were read.
bool ReadWaveFilesFrom(const std::string& dir, std::ostream& err);
