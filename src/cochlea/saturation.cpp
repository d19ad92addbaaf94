#include "cochlea/saturation.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

namespace tartini::cochlea {

namespace {

// Amplitudes from 10^kLowest to 10^kHighest in units of xi_s, kSteps per table side. Below the
// lowest the cell is linear, above the highest it is a pure power law to within 1e-4.
constexpr double kLowest = -3.0;
constexpr double kHighest = 5.0;
constexpr int kSteps = 81;
// Phases per period of each tone; the mean over a periodic grid converges fast for smooth
// integrands and as 1/kPhases where the compression has become a sharp kink.
constexpr int kPhases = 32;

double AmplitudeAt(int step) {
  return std::pow(10.0, kLowest + (kHighest - kLowest) * step / (kSteps - 1));
}

}  // namespace

// With a knee of sharpness 3/2 and nu = 1/4 the powers are square roots: the tables take
// millions of values, and std::pow would make them half as slow again.
static_assert(kKneeSharpness == 1.5 && kCompressionExponent == 0.25);

double CellCompression(double u) {
  const double magnitude = std::abs(u);
  return u / std::sqrt(1.0 + magnitude * std::sqrt(magnitude));  // u (1 + |u|^(3/2))^(-1/2)
}

double CellCompressionSlope(double u) {
  const double magnitude = std::abs(u);
  const double knee = 1.0 + magnitude * std::sqrt(magnitude);
  // (1 + |u|^(3/2))^(-3/2) (1 + nu |u|^(3/2))
  return (1.0 + kCompressionExponent * (knee - 1.0)) / (knee * std::sqrt(knee));
}

CellSaturation::CellSaturation()
    : fundamental_(kSteps * kSteps), mean_slope_(kSteps * kSteps), distortion_(kSteps * kSteps) {
  // The mean slope is read on a grid shifted by half a step in tone 2, which never lands on a
  // zero of the motion: there N' is a spike that an unshifted grid would overweight.
  std::vector<double> cosine(kPhases);
  std::vector<double> shifted(kPhases);
  for (int k = 0; k < kPhases; ++k) {
    cosine[k] = std::cos(2.0 * std::numbers::pi * k / kPhases);
    shifted[k] = std::cos(2.0 * std::numbers::pi * (k + 0.5) / kPhases);
  }
  for (int i = 0; i < kSteps; ++i) {
    const double a1 = AmplitudeAt(i);
    for (int j = 0; j < kSteps; ++j) {
      const double a2 = AmplitudeAt(j);
      double at_tone1 = 0.0;
      double slope = 0.0;
      double at_distortion = 0.0;
      for (int k1 = 0; k1 < kPhases; ++k1) {
        for (int k2 = 0; k2 < kPhases; ++k2) {
          const double saturated = CellCompression(a1 * cosine[k1] + a2 * cosine[k2]);
          at_tone1 += saturated * cosine[k1];
          slope += CellCompressionSlope(a1 * cosine[k1] + a2 * shifted[k2]);
          at_distortion += saturated * cosine[(2 * k1 - k2 + 2 * kPhases) % kPhases];
        }
      }
      const double count = static_cast<double>(kPhases) * kPhases;
      fundamental_[i * kSteps + j] = 2.0 * at_tone1 / count / a1;
      mean_slope_[i * kSteps + j] = slope / count;
      distortion_[i * kSteps + j] = 2.0 * at_distortion / count;
    }
  }
}

const CellSaturation& CellSaturation::Tables() {
  static const CellSaturation tables;
  return tables;
}

CellSaturation::Position CellSaturation::Locate(double amplitude) {
  const double decade = std::log10(std::max(amplitude, 1e-300));
  const double step = (decade - kLowest) / (kHighest - kLowest) * (kSteps - 1);
  return {std::clamp(step, 0.0, static_cast<double>(kSteps - 1))};
}

double CellSaturation::Read(const std::vector<double>& table, Position a1, Position a2) const {
  const double p1 = a1.step;
  const double p2 = a2.step;
  // Only a motion that is not a number lies off the tables: it gives no gain at all.
  if (std::isnan(p1) || std::isnan(p2)) return std::numeric_limits<double>::quiet_NaN();
  const int i = std::min(static_cast<int>(p1), kSteps - 2);
  const int j = std::min(static_cast<int>(p2), kSteps - 2);
  const double u = p1 - i;
  const double v = p2 - j;
  const auto at = [&table](int row, int column) { return table[row * kSteps + column]; };
  return (1.0 - u) * ((1.0 - v) * at(i, j) + v * at(i, j + 1)) +
         u * ((1.0 - v) * at(i + 1, j) + v * at(i + 1, j + 1));
}

}  // namespace tartini::cochlea
