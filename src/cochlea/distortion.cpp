#include "cochlea/distortion.h"

#include <algorithm>
#include <cmath>

namespace tartini::cochlea {

std::vector<double> CubicCoefficients(const Partition& partition, double saturation_velocity) {
  std::vector<double> gamma(partition.resistance.size());
  const double v_sat_squared = saturation_velocity * saturation_velocity;
  for (std::size_t i = 0; i < gamma.size(); ++i) {
    gamma[i] = partition.resistance[i] / v_sat_squared;
  }
  return gamma;
}

std::vector<Complex> DistortionSource(const std::vector<double>& gamma,
                                      const std::vector<Complex>& v1,
                                      const std::vector<Complex>& v2) {
  std::vector<Complex> source(gamma.size());
  for (std::size_t i = 0; i < source.size(); ++i) {
    source[i] = 0.75 * gamma[i] * (v1[i] * v1[i] * std::conj(v2[i]));
  }
  return source;
}

double CubicToLinearBound(const std::vector<Complex>& v1, const std::vector<Complex>& v2,
                          double saturation_velocity) {
  double largest = 0.0;
  for (std::size_t i = 0; i < v1.size(); ++i) {
    largest = std::max(largest, std::abs(v1[i]) + std::abs(v2[i]));
  }
  const double ratio = largest / saturation_velocity;
  return ratio * ratio;
}

}  // namespace tartini::cochlea
