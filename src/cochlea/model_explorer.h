#pragma once

#include <array>
#include <optional>
#include <string>

#include "cochlea/finite_results.h"
#include "cochlea/generation.h"
#include "cochlea/level_model.h"
#include "cochlea/model_run.h"

namespace tartini::cochlea {

// The model behind the page's explore panel: computes a set for the settings the user chose and
// keeps the display factors of the source and the 2F1-F2 wave from the session's first set of
// each model, so that the bands compare between sets, until the user asks for a rescale.
class ModelExplorer {
 public:
  // Computes the set with the model the level settings choose; returns the reason for the user
  // when the settings cannot be computed or their result is refused, and then keeps the
  // previous set.
  std::string Compute(const GenerationSettings& settings, const LevelSettings& level_settings);
  // Why the last Compute's result was refused, or none when it was not refused (given, or its
  // settings could not be computed at all).
  std::optional<Refusal> refusal() const { return refusal_; }
  // Adopts the current set's own factors for the source and 2F1-F2 and recomputes it with them.
  std::string Rescale();

  bool has_waves() const { return has_waves_; }
  const GeneratedWaves& waves() const { return run_.waves; }
  // The summary as generate --json prints it.
  std::string SummaryJson() const;
  // The text of the wave file of kWaveFiles[index], as generate writes it; "" for no file.
  std::string WaveFileText(int index) const;

 private:
  // The display factors a model's sets keep: the active model's waves are of another size
  // than the passive model's, and each keeps its own.
  struct KeptFactors {
    double dp = 0.0;
    double primary = 0.0;
  };

  KeptFactors& Kept(ModelKind model);

  ModelRunner runner_;
  ModelRun run_;
  LevelSettings level_settings_;
  bool has_waves_ = false;
  std::optional<Refusal> refusal_;
  std::array<KeptFactors, 2> kept_;  // by ModelKind
};

}  // namespace tartini::cochlea
