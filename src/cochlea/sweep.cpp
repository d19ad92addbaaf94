#include "cochlea/sweep.h"

#include <cmath>
#include <string>

#include "cochlea/cochlea_model.h"
#include "cochlea/number_text.h"
#include "platform/failure.h"

namespace tartini::cochlea {

namespace {

EmissionPoint PointOf(const GenerationSummary& summary) {
  return {summary.settings.f1_hz, summary.f2_hz, summary.fdp_hz, summary.emission.level_db,
          summary.emission.phase_cycles};
}

void RequireFinite(const EmissionPoint& point) {
  if (std::isfinite(point.level_db) && std::isfinite(point.phase_cycles)) return;
  throw Failure("the model gives no finite emission at f1 = " + MessageNumber(point.f1_hz) +
                " Hz and f2 = " + MessageNumber(point.f2_hz) + " Hz");
}

}  // namespace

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
    emission.push_back(PointOf(Summarize(cochlea, settings)));
    RequireFinite(emission.back());
    if (progress) progress(emission.size(), points.size());
  }
  return emission;
}

}  // namespace tartini::cochlea
