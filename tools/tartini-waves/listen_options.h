#pragma once

#include <string>
#include <vector>

#include "tone_samples.h"

// The command line of `tartini-waves listen`, understood: the tones to write and the file, or
// the reason they cannot be written. A pure function of the words.
struct ListenParse {
  ToneSignal signal;
  std::string output;
  bool help = false;
  std::string error;  // empty when the words were understood
};

ListenParse ParseListenOptions(const std::vector<std::string>& args);
