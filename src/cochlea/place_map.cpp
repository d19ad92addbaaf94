#include "cochlea/place_map.h"

#include <cmath>

namespace tartini::cochlea {

namespace {

// Greenwood (1990), human: A = 165.4 Hz, a = 2.1 per cochlear length, k = 0.88.
constexpr double kScaleHz = 165.4;
constexpr double kSlopePerLength = 2.1;
constexpr double kOffset = 0.88;

}  // namespace

double PlaceMap::CharacteristicFrequency(double x_m) const {
  const double from_apex = 1.0 - x_m / length_m;
  return kScaleHz * (std::pow(10.0, kSlopePerLength * from_apex) - kOffset);
}

double PlaceMap::CharacteristicPlace(double frequency_hz) const {
  const double from_apex = std::log10(frequency_hz / kScaleHz + kOffset) / kSlopePerLength;
  return length_m * (1.0 - from_apex);
}

}  // namespace tartini::cochlea
