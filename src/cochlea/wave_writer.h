#pragma once

#include <string>
#include <vector>

#include "cochlea/generation.h"
#include "platform/file_set.h"
#include "wave/wave_state.h"

// The text of a wave file: for each of the 633 places a label line, then the real and the
// imaginary part, each on its own line with 17 significant digits, so that reading the file
// gives back exactly these doubles. Lines end in LF.
std::string FormatWaveFile(const TWaveTable& table, const std::vector<std::string>& labels);

using WaveFileText = FileText;

// The three wave files of a folder as one set; its journal is a hidden file beside them.
FileSet WaveFileSet(const std::string& dir);

// Throws Failure when a value of the tables or of the summary is not a finite number: such a
// value cannot be read back from a wave file, nor written in JSON.
void RequireFiniteResults(const GeneratedWaves& waves);

// Writes the files into the folder dir ("" or "." for the current one) as one set (see
// ReplaceFileSet): all three are on the disk before the first replaces anything, a concurrent
// run waits, and a run killed between the renames is completed by the next. Unless overwrite is
// set, an existing file is an error (FileExists) and nothing is written. A folder that is
// missing or cannot be written fails with a Failure naming it.
void WriteWaveFiles(const std::string& dir, const std::vector<WaveFileText>& files, bool overwrite);

// What is wrong with reading the wave files of dir while reading says state, for the user;
// empty when the set is whole.
std::string WaveSetProblem(const std::string& dir, FileSetState state);
