#pragma once

#include <string>

#include "cochlea/generation.h"

// The model behind the page's explore panel: computes a set for the settings the user chose and
// keeps the display factors of the source and the 2F1-F2 wave from the session's first set, so
// that the bands compare between sets, until the user asks for a rescale.
class ModelExplorer {
 public:
  // Computes the set; returns the reason for the user when the settings cannot be computed, and
  // then keeps the previous set.
  std::string Compute(const tartini::cochlea::GenerationSettings& settings);
  // Adopts the current set's own factors for the source and 2F1-F2 and recomputes it with them.
  std::string Rescale();

  bool has_waves() const { return has_waves_; }
  const tartini::cochlea::GeneratedWaves& waves() const { return waves_; }
  // The summary as generate --json prints it.
  std::string SummaryJson() const;
  // The text of the wave file of kWaveFiles[index], as generate writes it.
  std::string WaveFileText(int index) const;

 private:
  tartini::cochlea::GeneratedWaves waves_;
  bool has_waves_ = false;
  double kept_dp_factor_ = 0.0;
  double kept_primary_factor_ = 0.0;
};
