#pragma once

// The random numbers of the recording: the bits of std::mt19937_64, which the standard fixes,
// and distributions written here on top of them, because the standard library's distributions
// differ between implementations (libstdc++ natively, libc++ in the page). Only +, -, *, / and
// sqrt, which IEEE 754 rounds the same everywhere, turn the bits into numbers, so a seed gives
// the same numbers to the last bit natively and in the page.

#include <cstdint>
#include <random>

namespace tartini::probe {

// A seed of its own for each stream of a run (each frequency's noise, each frequency's
// artefacts), mixed from the run's seed by SplitMix64 so that neighbouring seeds and streams
// give unrelated sequences.
std::uint64_t StreamSeed(std::uint64_t seed, std::uint64_t stream);

struct NormalPair {
  double first = 0.0;
  double second = 0.0;
};

class NoiseRandom {
 public:
  explicit NoiseRandom(std::uint64_t seed) : engine_(seed) {}

  // Uniform on [0, 1): the top 53 bits of the next number, in steps of 2^-53.
  double Uniform();

  // Two independent standard normal numbers, by the polar form of the Box-Muller transform.
  NormalPair Normals();

 private:
  std::mt19937_64 engine_;
};

}  // namespace tartini::probe
