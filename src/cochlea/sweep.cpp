#include "cochlea/sweep.h"

#include "cochlea/cochlea_model.h"
#include "cochlea/finite_results.h"

namespace tartini::cochlea {

EmissionPoint PointOf(const GenerationSettings& settings, const Emission& emission) {
  const double f2_hz = settings.f1_hz * settings.ratio;
  return {settings.f1_hz, f2_hz, 2.0 * settings.f1_hz - f2_hz, emission.level_db,
          emission.phase_cycles};
}

std::vector<EmissionPoint> SweepEmission(const GenerationSettings& model,
                                         std::span<const SweepPoint> points,
                                         const SweepProgress& progress) {
  const CochleaModel cochlea(ParametersFor(model));
  std::vector<EmissionPoint> emission;
  emission.reserve(points.size());
  for (const SweepPoint& point : points) {
    GenerationSettings settings = model;
    settings.f1_hz = point.f1_hz;
    settings.ratio = point.ratio;
    const Emission computed = SummarizeEmission(cochlea, settings);
    const EmissionPoint at = PointOf(settings, computed);
    RequireUsableEmission(at.f1_hz, at.f2_hz, computed, nullptr);
    emission.push_back(at);
    if (progress) progress(emission.size(), points.size());
  }
  return emission;
}

}  // namespace tartini::cochlea
