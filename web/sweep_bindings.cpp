// The emission sweeps behind the page's plots, for the sweep worker: the ratio function and the
// DP-gram, planned and computed by the same code as tartini-waves sweep.
#include <emscripten/bind.h>

#include <cstdint>
#include <exception>
#include <string>
#include <vector>

#include "cochlea/sweep.h"
#include "cochlea/sweep_plan.h"
#include "cochlea/sweep_table.h"

namespace cochlea = tartini::cochlea;

namespace {

// The model settings the page's controls give; a sweep sets each point's f1 and ratio.
cochlea::GenerationSettings ModelOf(double damping, double roughness_percent, double seed) {
  cochlea::GenerationSettings model;
  model.damping = damping;
  model.roughness_percent = roughness_percent;
  model.seed = static_cast<std::uint64_t>(seed);
  return model;
}

// {points: [{f1, f2, fdp, level_db, phase_cycles}...], csv, error}: the error empty when the
// sweep was computed, otherwise the reason for the user and no points.
emscripten::val Run(const cochlea::SweepPlan& plan, const cochlea::GenerationSettings& model) {
  emscripten::val result = emscripten::val::object();
  emscripten::val points = emscripten::val::array();
  std::string error = plan.error;
  std::string csv;
  if (error.empty()) {
    try {
      const std::vector<cochlea::EmissionPoint> emission =
          cochlea::SweepEmission(model, plan.points);
      for (const cochlea::EmissionPoint& point : emission) {
        emscripten::val row = emscripten::val::object();
        row.set("f1", point.f1_hz);
        row.set("f2", point.f2_hz);
        row.set("fdp", point.fdp_hz);
        row.set("level_db", point.level_db);
        row.set("phase_cycles", point.phase_cycles);
        points.call<void>("push", row);
      }
      csv = cochlea::SweepCsv(emission);
    } catch (const std::exception& failure) {
      error = failure.what();
      points = emscripten::val::array();
    }
  }
  result.set("points", points);
  result.set("csv", csv);
  result.set("error", error);
  return result;
}

emscripten::val RatioSweep(double f2_hz, double from, double to, double step, double damping,
                           double roughness_percent, double seed) {
  const cochlea::GenerationSettings model = ModelOf(damping, roughness_percent, seed);
  return Run(cochlea::PlanRatioSweep({f2_hz, from, to, step}, model), model);
}

emscripten::val F2Sweep(double ratio, double from_hz, double to_hz, int per_octave, double damping,
                        double roughness_percent, double seed) {
  const cochlea::GenerationSettings model = ModelOf(damping, roughness_percent, seed);
  return Run(cochlea::PlanF2Sweep({ratio, from_hz, to_hz, per_octave}, model), model);
}

}  // namespace

EMSCRIPTEN_BINDINGS(tartini_sweep) {
  emscripten::function("ratioSweep", &RatioSweep);
  emscripten::function("f2Sweep", &F2Sweep);
}
