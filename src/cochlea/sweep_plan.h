#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "cochlea/generation.h"

namespace tartini::cochlea {

// One setting of the primaries in a sweep.
struct SweepPoint {
  double f1_hz = 0.0;
  double ratio = 0.0;  // f2 / f1
};

// The ratio function: f2/f1 from `from` to `to` (included when a step lands on it) at a fixed f2.
struct RatioSweep {
  double f2_hz = 2400.0;
  double from = 1.05;
  double to = 1.5;
  double step = 0.01;
};

// The DP-gram: f2 from `from_hz` to `to_hz`, per_octave points in each octave, at a fixed ratio.
struct F2Sweep {
  double ratio = 1.2;
  double from_hz = 500.0;
  double to_hz = 8000.0;
  int per_octave = 3;
};

// A longer sweep is almost certainly a mistyped step; this one takes a few seconds.
inline constexpr std::size_t kMaxSweepPoints = 10000;

// The points in order, or the reason for the user why there are none. Every point lies within
// the well-conditioned ranges and passes CheckSettings with the model settings given.
struct SweepPlan {
  std::vector<SweepPoint> points;
  std::string error;  // empty when the points can be computed
};

SweepPlan PlanRatioSweep(const RatioSweep& sweep, const GenerationSettings& model);
SweepPlan PlanF2Sweep(const F2Sweep& sweep, const GenerationSettings& model);

}  // namespace tartini::cochlea
