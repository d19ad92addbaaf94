#include "cochlea/model_explorer.h"

#include <cstddef>

#include "platform/failure.h"
#include "wave/wave_file.h"

namespace tartini::cochlea {

std::string ModelExplorer::Compute(const GenerationSettings& settings,
                                   const LevelSettings& level_settings) {
  refusal_.reset();
  std::string problem = CheckSettings(settings);
  if (problem.empty()) problem = CheckLevelSettings(level_settings);
  if (!problem.empty()) return problem;
  KeptFactors& kept = Kept(level_settings.model);
  GenerationSettings kept_factors = settings;
  kept_factors.raw = false;
  kept_factors.fixed_dp_factor = kept.dp;
  kept_factors.fixed_source_primary_factor = kept.primary;
  try {
    run_ = runner_.Run(kept_factors, level_settings);
  } catch (const RefusedResult& refused) {
    refusal_ = refused.reason();
    return refused.what();
  } catch (const Failure& failure) {
    return failure.what();
  }
  level_settings_ = level_settings;
  has_waves_ = true;
  if (kept.dp == 0.0) kept = {run_.waves.summary.dp_factor, run_.waves.summary.primary_factor};
  return "";
}

ModelExplorer::KeptFactors& ModelExplorer::Kept(ModelKind model) {
  return kept_[static_cast<std::size_t>(model)];
}

std::string ModelExplorer::Rescale() {
  if (!has_waves_) return "";
  Kept(level_settings_.model) = {};
  GenerationSettings settings = run_.waves.summary.settings;
  settings.fixed_dp_factor = 0.0;
  settings.fixed_source_primary_factor = 0.0;
  return Compute(settings, level_settings_);
}

std::string ModelExplorer::SummaryJson() const {
  return cochlea::SummaryJson(run_);
}

std::string ModelExplorer::WaveFileText(int index) const {
  if (index < 0 || index >= kWaveFileCount) return "";
  return FormatWaveFile(run_.waves.tables[index], run_.waves.labels);
}

}  // namespace tartini::cochlea
