#include "cochlea/roughness.h"

namespace tartini::cochlea {

namespace {

// SplitMix64 (Steele, Lea & Flood 2014): a tiny generator with full 64-bit output.
std::uint64_t NextSplitMix64(std::uint64_t& state) {
  state += 0x9E3779B97F4A7C15ULL;
  std::uint64_t z = state;
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
  return z ^ (z >> 31);
}

}  // namespace

std::vector<double> RoughnessPattern(int count, std::uint64_t seed) {
  std::vector<double> pattern(static_cast<std::size_t>(count));
  std::uint64_t state = seed;
  for (double& value : pattern) {
    // The top 53 bits give an exact double in [0, 1).
    const double unit = static_cast<double>(NextSplitMix64(state) >> 11) * 0x1.0p-53;
    value = 2.0 * unit - 1.0;
  }
  return pattern;
}

}  // namespace tartini::cochlea
