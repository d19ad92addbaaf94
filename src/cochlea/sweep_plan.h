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

// The fixed primary of a sweep when none is given: that of the model's default primaries.
inline constexpr double kDefaultSweepF2Hz = GenerationSettings{}.f1_hz * GenerationSettings{}.ratio;
inline constexpr double kDefaultSweepRatio = GenerationSettings{}.ratio;

// The ratio function: f2/f1 from `from` to `to` (included when a step lands on it) at a fixed f2.
struct RatioSweep {
  double f2_hz = kDefaultSweepF2Hz;
  double from = 0.0;
  double to = 0.0;
  double step = 0.0;
};

// The DP-gram: f2 from `from_hz` to `to_hz`, per_octave points in each octave, at a fixed ratio.
struct F2Sweep {
  double ratio = kDefaultSweepRatio;
  double from_hz = 0.0;
  double to_hz = 0.0;
  int per_octave = 0;
};

// A longer sweep is almost certainly a mistyped step; this one takes a few seconds.
inline constexpr std::size_t kMaxSweepPoints = 10000;

// The value at step i of a range typed as FROM:TO:STEP: from + i * step with the 12 significant
// digits of a typed number, so that 0 + 3 * 0.1 is the typed 0.3, computed and printed as such.
double StepValue(double from, int i, double step);

// The points in order, or the reason for the user why there are none. Every point lies within
// the well-conditioned ranges and passes CheckSettings with the model settings given.
struct SweepPlan {
  std::vector<SweepPoint> points;
  std::string error;  // empty when the points can be computed
};

SweepPlan PlanRatioSweep(const RatioSweep& sweep, const GenerationSettings& model);
SweepPlan PlanF2Sweep(const F2Sweep& sweep, const GenerationSettings& model);

}  // namespace tartini::cochlea
