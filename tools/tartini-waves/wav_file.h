#pragma once

#include <span>
#include <string>

// Writes one channel of samples (full scale 1.0) as a 16-bit PCM WAV file, the format every
// player reads. Encoded in memory, then written under a temporary name beside path and renamed
// into place, so an old file stays whole until the new one is complete. Throws Failure naming
// the file when it cannot be written.
void WriteWav(const std::string& path, std::span<const float> samples, int sample_rate);
