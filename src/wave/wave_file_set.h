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
// run waits, and a run killed between the renames is completed by the next. Unless
// options.overwrite is set, an existing file is an error (FileExists) and nothing is written.
// A folder that is missing or cannot be written fails with a Failure naming it.
void WriteWaveFiles(const std::string& dir, const WaveTables& tables,
                    const std::vector<std::string>& labels, const ReplaceOptions& options);

// The wave files of dir held against replacement while they are read, by the tool and by the
// window's Read alike: they may be read only when no replacement is under way and none was left
// half done. Taking it never waits.
class WaveSetReading {
 public:
  explicit WaveSetReading(const std::string& dir);

  bool may_read() const { return reading_.readable(); }
  // Why the files may not be read, for the user; empty when they may.
  const std::string& problem() const { return problem_; }
  // What the user should know although the files may be read; empty mostly.
  const std::string& warning() const { return warning_; }
  // Asked once the files are read: why they must not be taken as one set after all (a
  // replacement renamed one of them meanwhile, which only a reader that may neither write nor
  // list the folder can meet); empty when they may.
  std::string ProblemAfterReading() const;

 private:
  std::string dir_;
  FileSetReading reading_;
  std::string problem_;
  std::string warning_;
};

// What is wrong with reading the wave files of dir while reading says what it says, for the
// user; empty when they may be read.
std::string WaveSetProblem(const std::string& dir, const FileSetReading& reading);
