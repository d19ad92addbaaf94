#pragma once

#include <iosfwd>
#include <string>

#include "platform/path_in_dir.h"
#include "wave/wave_file.h"
#include "wave/wave_file_source.h"

// Reads the three files from dir into tables (the shown ones unless given) as the program's Read
// command does, stopping at the first failure, which is printed to err as "FILE:LINE: MESSAGE"
// (or "FILE: MESSAGE" when it failed to open) with the text of the error box. Files that end
// early are warned about on err.
// A folder whose files a generate run is replacing, or left half replaced, is refused with a
// message that says so (see WaveSetReading). Returns true when all three were read.
bool ReadWaveFilesFrom(const std::string& dir, std::ostream& err,
                       const WaveFileSource::Tables& tables = {&Velo1, &Velo2, &VeloDP});
