#include "tone_samples.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

// 0 at the signal's ends, rising as half a cosine period to 1 at kToneFadeSeconds from them.
double Fade(long index, long count) {
  const long fade = std::lround(kToneFadeSeconds * kToneSampleRate);
  const long from_end = std::min(index, count - 1 - index);
  if (from_end >= fade) return 1.0;
  return 0.5 * (1.0 - std::cos(std::numbers::pi * static_cast<double>(from_end) / fade));
}

}  // namespace

std::vector<float> ToneSamples(const ToneSignal& signal) {
  const long count = std::lround(signal.seconds * kToneSampleRate);
  std::vector<float> samples(static_cast<std::size_t>(count));
  for (long i = 0; i < count; ++i) {
    const double t = static_cast<double>(i) / kToneSampleRate;
    double sum = 0.0;
    for (const double f : signal.frequencies_hz) sum += std::sin(2.0 * std::numbers::pi * f * t);
    samples[static_cast<std::size_t>(i)] = static_cast<float>(signal.peak * Fade(i, count) * sum);
  }
  return samples;
}
