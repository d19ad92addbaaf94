#pragma once

#include <vector>

// Steady sine tones for listening: each at the same peak level, faded in and out with raised
// cosines so that switching them on and off does not click.
struct ToneSignal {
  std::vector<double> frequencies_hz;
  double peak = 0.1;     // of each sine, re full scale (1.0)
  double seconds = 3.0;  // the whole signal, fades included
};

inline constexpr int kToneSampleRate = 48000;
inline constexpr double kToneFadeSeconds = 0.02;

// The samples at kToneSampleRate, one channel. Their peak never exceeds the sum of the tones'
// peaks.
std::vector<float> ToneSamples(const ToneSignal& signal);
