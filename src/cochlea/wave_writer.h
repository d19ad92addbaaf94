#pragma once

#include <string>
#include <vector>

#include "platform/failure.h"
#include "wave/wave_state.h"

// The text of a wave file: for each of the 633 places a label line, then the real and the
// imaginary part, each on its own line with 17 significant digits, so that reading the file
// gives back exactly these doubles. Lines end in LF.
std::string FormatWaveFile(const TWaveTable& table, const std::vector<std::string>& labels);

struct WaveFileText {
  std::string name;
  std::string text;
};

// A file would have been overwritten.
class FileExists : public Failure {
 public:
  explicit FileExists(const std::string& path)
      : Failure("'" + path + "' exists already and was not overwritten"), path_(path) {}
  const std::string& path() const { return path_; }

 private:
  std::string path_;
};

// Writes the files into the folder dir ("" or "." for the current one). Each is written under
// a temporary name in the same folder and then renamed into place, so that an interrupted run
// leaves either the old file or the whole new one. Unless overwrite is set, an existing file
// is an error (FileExists) and nothing is written. A folder that is missing or cannot be
// written fails with a Failure naming it.
void WriteWaveFiles(const std::string& dir, const std::vector<WaveFileText>& files, bool overwrite);
