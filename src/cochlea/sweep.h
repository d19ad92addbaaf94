#pragma once

#include <cstddef>
#include <functional>
#include <span>
#include <vector>

#include "cochlea/generation.h"
#include "cochlea/sweep_plan.h"

namespace tartini::cochlea {

// The emission at one point of a sweep, the same numbers that generate's summary gives for the
// point's f1 and ratio.
struct EmissionPoint {
  double f1_hz = 0.0;
  double f2_hz = 0.0;
  double fdp_hz = 0.0;
  double level_db = 0.0;      // re the stapes velocity of the F1 primary
  double phase_cycles = 0.0;  // re 2 phi1 - phi2
};

// The point of an emission computed for the settings' f1 and ratio, with the frequencies as the
// summary computes them.
EmissionPoint PointOf(const GenerationSettings& settings, const Emission& emission);

// Told after each point how many of how many are done.
using SweepProgress = std::function<void(std::size_t done, std::size_t total)>;

// The emission at each point with the model settings (their damping, roughness and seed; their
// f1 and ratio are the points'). One model run per point on a model built once. The points must
// come from a SweepPlan with the same model settings. Throws RefusedResult, naming the point,
// where generate refuses it (finite_results.h).
std::vector<EmissionPoint> SweepEmission(const GenerationSettings& model,
                                         std::span<const SweepPoint> points,
                                         const SweepProgress& progress = {});

}  // namespace tartini::cochlea
