#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "cochlea/active_cochlea.h"
#include "cochlea/cochlea_parameters.h"
#include "cochlea/generation.h"
#include "cochlea/outer_hair_cells.h"

namespace tartini::cochlea {

enum class ModelKind { kPassive, kActive };

// The primaries' levels in the ear canal, in dB SPL.
struct StimulusLevels {
  double l1_db_spl = 65.0;
  double l2_db_spl = 55.0;
};

// What a run is asked for besides the frequencies, damping and roughness of GenerationSettings:
// the model, the levels (none: the passive model's fixed drive of today's files) and the outer
// hair cells' loss.
struct LevelSettings {
  ModelKind model = ModelKind::kPassive;
  std::optional<StimulusLevels> levels;
  OuterHairCellLoss loss;
  IterationControl iteration;

  // Whether the run reports sound levels; otherwise it is the passive model of today's files.
  bool Levelled() const { return model == ModelKind::kActive || levels.has_value(); }
  StimulusLevels LevelsOrDefault() const { return levels.value_or(StimulusLevels{}); }
};

// The levels at which the model is meant to be used and the loss it accepts. Both ends are
// accepted.
inline constexpr double kLowestLevelDbSpl = -10.0;
inline constexpr double kHighestLevelDbSpl = 100.0;

// Empty when the level settings can be computed, otherwise the reason for the user.
std::string CheckLevelSettings(const LevelSettings& settings);

const char* ModelName(ModelKind model);
// The model of a name as ModelName gives it, or none: the one reader of the names, for the
// command line and the page.
std::optional<ModelKind> ModelNamed(std::string_view name);

// The ear-canal side of a run.
struct LevelReport {
  ModelKind model = ModelKind::kPassive;
  StimulusLevels levels;
  int iterations = 0;  // of the self-consistent primaries; 0 for the passive model
  bool converged = true;
  double emission_db_spl = 0.0;
};

struct LevelledWaves {
  GeneratedWaves waves;
  LevelReport report;
};

struct LevelledEmissionRun {
  Emission emission;
  LevelReport report;
};

// All a LevelModel is built from and reads of its settings: settings whose builds are equal
// are served by one model.
struct LevelModelBuild {
  CochleaParameters parameters;  // ParametersFor the settings
  ModelKind model = ModelKind::kPassive;
  OuterHairCellLoss loss;  // none for the passive model
  IterationControl iteration;

  bool operator==(const LevelModelBuild&) const = default;
};

LevelModelBuild BuildOf(const GenerationSettings& settings, const LevelSettings& level_settings);

struct Instability;

// A model for the settings' partition and loss, built once for many runs.
class LevelModel {
 public:
  // Throws Failure (LossInstabilityText) when the settings' loss makes the model unstable.
  LevelModel(const GenerationSettings& settings, const LevelSettings& level_settings);
  // Whether this model computes the runs of these settings (their frequencies and levels aside).
  bool Serves(const GenerationSettings& settings, const LevelSettings& level_settings) const {
    return BuildOf(settings, level_settings) == build_;
  }

  // The waves for the settings' frequencies at the levels; start, if given, holds the
  // describing functions of a neighbouring point to begin the iteration from (and receives
  // this point's).
  LevelledWaves Run(const GenerationSettings& settings, const StimulusLevels& levels,
                    PrimaryWaves* start = nullptr) const;

  // The emission and the ear-canal report of Run, the same bits, without the summary and the
  // file tables, which a sweep does not print.
  LevelledEmissionRun RunEmission(const GenerationSettings& settings, const StimulusLevels& levels,
                                  PrimaryWaves* start = nullptr) const;

  const ActiveCochlea& active() const { return active_; }

 private:
  // The waves of a run; fills in the report's iterations, convergence and ear-canal level.
  ComputedWaves Compute(const GenerationSettings& settings, const StimulusLevels& levels,
                        PrimaryWaves* start, LevelReport& report) const;

  LevelModelBuild build_;
  ActiveCochlea active_;
};

// Why a loss is refused that leaves the model with poles in the right half-plane.
std::string LossInstabilityText(const OuterHairCellLoss& loss, const Instability& unstable);

// The amplifier of the active model (docs/model.md gives the sources of the figures).
AmplifierParameters ActiveAmplifier();

// The low-level gain at its characteristic frequency that the whole amplifier gives the place of
// place_hz in the healthy ear of the default partition, over the passive partition: the largest
// loss in decibels.
double WholeAmplifierDb(double place_hz = 2000.0);

// One run: the waves for the files and the summary, with the ear-canal report.
LevelledWaves GenerateLevelledWaves(const GenerationSettings& settings,
                                    const LevelSettings& level_settings);

}  // namespace tartini::cochlea
