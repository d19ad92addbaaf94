#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "tone_samples.h"

// The limits and defaults of the tones: below the quietest level a 16-bit file resolves the tone
// in too few steps to be worth hearing.
inline constexpr double kQuietestLevelDbfs = -80.0;
inline constexpr double kLoudestLevelDbfs = 0.0;
inline constexpr double kDefaultLevelDbfs = -20.0;
inline constexpr double kShortestSeconds = 0.1;
inline constexpr double kLongestSeconds = 600.0;
inline constexpr double kDefaultSeconds = 3.0;

// The loudest level of each of so many tones that does not clip, rounded down to 0.01 dB: the
// tones' peaks add up where the sines meet in phase, which they all do in a long enough signal.
double LoudestLevelDbfs(std::size_t tones);

// The command line of `tartini-waves listen`, understood: the tones to write and the file, or
// the reason they cannot be written. A pure function of the words.
struct ListenParse {
  ToneSignal signal;
  std::string output;
  bool help = false;
  std::string error;  // empty when the words were understood
};

ListenParse ParseListenOptions(const std::vector<std::string>& args);
