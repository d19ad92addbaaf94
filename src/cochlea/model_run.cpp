#include "cochlea/model_run.h"

#include <utility>

#include "cochlea/finite_results.h"
#include "cochlea/summary.h"
#include "cochlea/sweep_table.h"

namespace tartini::cochlea {

namespace {

std::vector<EmissionPoint> EmissionOnly(std::span<const LevelledEmission> points) {
  std::vector<EmissionPoint> emission;
  emission.reserve(points.size());
  for (const LevelledEmission& point : points) emission.push_back(point.emission);
  return emission;
}

}  // namespace

std::string SummaryText(const ModelRun& run) {
  if (!run.report) return SummaryText(run.waves.summary);
  return SummaryText(run.waves.summary, *run.report);
}

std::string SummaryJson(const ModelRun& run) {
  if (!run.report) return SummaryJson(run.waves.summary);
  return SummaryJson(run.waves.summary, *run.report);
}

ModelRunner::ModelRunner() = default;
ModelRunner::~ModelRunner() = default;
ModelRunner::ModelRunner(ModelRunner&&) noexcept = default;
ModelRunner& ModelRunner::operator=(ModelRunner&&) noexcept = default;

ModelRun ModelRunner::Run(const GenerationSettings& settings, const LevelSettings& level_settings) {
  ModelRun run;
  if (!level_settings.Levelled()) {
    run.waves = GenerateWaves(settings);
  } else {
    if (!level_model_ || !level_model_->Serves(settings, level_settings)) {
      level_model_ = std::make_unique<LevelModel>(settings, level_settings);
    }
    LevelledWaves levelled = level_model_->Run(settings, level_settings.LevelsOrDefault());
    run.waves = std::move(levelled.waves);
    run.report = levelled.report;
  }
  const GenerationSummary& summary = run.waves.summary;
  RequireUsableEmission(summary.settings.f1_hz, summary.f2_hz, summary.emission,
                        run.report ? &*run.report : nullptr);
  RequireFiniteResults(run.waves);
  return run;
}

ModelRun RunModel(const GenerationSettings& settings, const LevelSettings& level_settings) {
  return ModelRunner().Run(settings, level_settings);
}

EmissionSweepRun SweepModelEmission(const GenerationSettings& model,
                                    const LevelSettings& level_settings,
                                    std::span<const SweepPoint> points,
                                    const SweepProgress& progress) {
  EmissionSweepRun run;
  run.levelled = level_settings.Levelled();
  if (run.levelled) {
    run.points = SweepLevelledEmission(
        model, level_settings, AtLevels(points, level_settings.LevelsOrDefault()), progress);
  } else {
    for (const EmissionPoint& point : SweepEmission(model, points, progress)) {
      run.points.emplace_back().emission = point;
    }
  }
  return run;
}

std::string EmissionSweepCsv(const EmissionSweepRun& run) {
  if (run.levelled) return LevelledSweepCsv(run.points);
  return SweepCsv(EmissionOnly(run.points));
}

std::string EmissionSweepJson(const EmissionSweepRun& run) {
  if (run.levelled) return LevelledSweepJson(run.points);
  return SweepJson(EmissionOnly(run.points));
}

}  // namespace tartini::cochlea
