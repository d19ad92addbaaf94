#pragma once

#include <string>
#include <vector>

#include "platform/file_set.h"
#include "wave/wave_file.h"

// The three wave files of a folder as one set, written and read as a whole.

// The set in the folder dir; its journal is a hidden file beside the three files.
FileSet WaveFileSet(const std::string& dir);

// Writes the tables into the folder dir ("" or "." for the current one) as one set (see
// ReplaceFileSet): all three are on the disk before the first replaces anything, a concurrent
// run waits, and a run killed between the renames is completed by the next. Unless overwrite is
// set, an existing file is an error (FileExists) and nothing is written. A folder that is
// missing or cannot be written fails with a Failure naming it.
void WriteWaveFiles(const std::string& dir, const WaveTables& tables,
                    const std::vector<std::string>& labels, bool overwrite);

// What is wrong with reading the wave files of dir while reading says state, for the user;
// empty when the set is whole.
std::string WaveSetProblem(const std::string& dir, FileSetState state);
