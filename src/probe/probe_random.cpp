#include "probe/probe_random.h"

#include <cmath>

#include "probe/portable_math.h"

namespace tartini::probe {

namespace {

constexpr double kTwoToMinus53 = 1.0 / 9007199254740992.0;

}  // namespace

std::uint64_t StreamSeed(std::uint64_t seed, std::uint64_t stream) {
  std::uint64_t z = seed + (stream + 1) * 0x9e3779b97f4a7c15ULL;
  z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
  z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
  return z ^ (z >> 31);
}

double NoiseRandom::Uniform() {
  return static_cast<double>(engine_() >> 11) * kTwoToMinus53;
}

NormalPair NoiseRandom::Normals() {
  // A point drawn uniformly in the unit disc (the square's corners and the centre redrawn)
  // carries two independent normals: its direction and sqrt(-2 ln r^2) as their length.
  for (;;) {
    const double u = 2.0 * Uniform() - 1.0;
    const double v = 2.0 * Uniform() - 1.0;
    const double r2 = u * u + v * v;
    if (r2 >= 1.0 || r2 == 0.0) continue;
    const double scale = std::sqrt(-2.0 * NaturalLog(r2) / r2);
    return {u * scale, v * scale};
  }
}

}  // namespace tartini::probe
