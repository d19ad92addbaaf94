#pragma once

// The one place that chooses the model and runs it, for every caller: the generate and sweep
// commands, the page's explore panel and its plots. The passive model of the wave files, driven
// at its fixed pressure, unless the level settings ask for sound levels
// (LevelSettings::Levelled); then the levelled model at those levels.

#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "cochlea/generation.h"
#include "cochlea/level_model.h"
#include "cochlea/level_sweep.h"
#include "cochlea/sweep.h"
#include "cochlea/sweep_plan.h"

namespace tartini::cochlea {

// A set of waves from the model the level settings chose.
struct ModelRun {
  GeneratedWaves waves;
  std::optional<LevelReport> report;  // the ear-canal side, for a run at sound levels
};

// The run's summary as generate prints it: text, or one JSON object on one line.
std::string SummaryText(const ModelRun& run);
std::string SummaryJson(const ModelRun& run);

// Runs sets one after another, keeping the levelled model while only the primaries and their
// levels change: building it is most of a run's time.
class ModelRunner {
 public:
  ModelRunner();
  ~ModelRunner();
  ModelRunner(ModelRunner&&) noexcept;
  ModelRunner& operator=(ModelRunner&&) noexcept;

  // The settings must pass CheckSettings and CheckLevelSettings. Throws RefusedResult when the
  // set cannot be given (finite_results.h): first for its emission, as a sweep judges a point,
  // then for any other value that is not a finite number.
  ModelRun Run(const GenerationSettings& settings, const LevelSettings& level_settings);

 private:
  std::unique_ptr<LevelModel> level_model_;
};

// One set, on a model of its own.
ModelRun RunModel(const GenerationSettings& settings, const LevelSettings& level_settings);

// The emission over the points of a ratio or f2 sweep. Points of a run at sound levels carry
// their levels and the emission in the ear canal; the others only their emission.
struct EmissionSweepRun {
  bool levelled = false;
  std::vector<LevelledEmission> points;
};

// The emission at each point with the model the level settings choose (at their levels, the
// same at every point). Throws RefusedResult, naming the point, where generate refuses it.
EmissionSweepRun SweepModelEmission(const GenerationSettings& model,
                                    const LevelSettings& level_settings,
                                    std::span<const SweepPoint> points,
                                    const SweepProgress& progress = {});

// The rows as the sweep command prints them: the levelled columns only for a levelled run.
std::string EmissionSweepCsv(const EmissionSweepRun& run);
std::string EmissionSweepJson(const EmissionSweepRun& run);

}  // namespace tartini::cochlea
