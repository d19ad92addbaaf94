#include "model_explorer.h"

#include "cochlea/summary.h"
#include "wave/wave_file.h"

using tartini::cochlea::GenerationSettings;

std::string ModelExplorer::Compute(const GenerationSettings& settings) {
  std::string problem = tartini::cochlea::CheckSettings(settings);
  if (!problem.empty()) return problem;
  GenerationSettings kept = settings;
  kept.raw = false;
  kept.fixed_dp_factor = kept_dp_factor_;
  kept.fixed_source_primary_factor = kept_primary_factor_;
  waves_ = tartini::cochlea::GenerateWaves(kept);
  has_waves_ = true;
  if (kept_dp_factor_ == 0.0) {
    kept_dp_factor_ = waves_.summary.dp_factor;
    kept_primary_factor_ = waves_.summary.primary_factor;
  }
  return "";
}

std::string ModelExplorer::Rescale() {
  if (!has_waves_) return "";
  kept_dp_factor_ = 0.0;
  kept_primary_factor_ = 0.0;
  GenerationSettings settings = waves_.summary.settings;
  settings.fixed_dp_factor = 0.0;
  settings.fixed_source_primary_factor = 0.0;
  return Compute(settings);
}

std::string ModelExplorer::SummaryJson() const {
  return tartini::cochlea::SummaryJson(waves_.summary);
}

std::string ModelExplorer::WaveFileText(int index) const {
  if (index < 0 || index >= kWaveFileCount) return "";
  return FormatWaveFile(waves_.tables[index], waves_.labels);
}
