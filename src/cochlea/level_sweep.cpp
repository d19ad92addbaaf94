#include "cochlea/level_sweep.h"

#include <cmath>

#include "cochlea/finite_results.h"
#include "cochlea/number_text.h"

namespace tartini::cochlea {

namespace {

// Counting the steps of a range forgives this much rounding, so that 0:80:5 ends at 80.
constexpr double kStepTolerance = 1e-9;

// The point from its neighbour's describing functions, and where that does not settle, from
// generate's start as well, so that the sweep refuses a point only where generate does.
LevelledEmissionRun RunPoint(const LevelModel& cochlea, const GenerationSettings& settings,
                             const StimulusLevels& levels, PrimaryWaves& neighbour) {
  const bool warm = !neighbour.gain1.empty();
  LevelledEmissionRun run = cochlea.RunEmission(settings, levels, &neighbour);
  if (run.report.converged || !warm) return run;
  neighbour = PrimaryWaves{};
  return cochlea.RunEmission(settings, levels, &neighbour);
}

std::string N(double value) {
  return ShortestNumber(value);
}

}  // namespace

std::vector<LevelledEmission> SweepLevelledEmission(const GenerationSettings& model,
                                                    const LevelSettings& level_settings,
                                                    std::span<const LevelledPoint> points,
                                                    const SweepProgress& progress) {
  const LevelModel cochlea(model, level_settings);
  PrimaryWaves neighbour;
  std::vector<LevelledEmission> emission;
  emission.reserve(points.size());
  for (const LevelledPoint& point : points) {
    GenerationSettings settings = model;
    settings.f1_hz = point.point.f1_hz;
    settings.ratio = point.point.ratio;
    const LevelledEmissionRun run = RunPoint(cochlea, settings, point.levels, neighbour);
    const EmissionPoint at = PointOf(settings, run.emission);
    RequireUsableEmission(at.f1_hz, at.f2_hz, run.emission, &run.report);
    emission.push_back({at, point.levels, run.report.emission_db_spl, run.report.iterations});
    if (progress) progress(emission.size(), points.size());
  }
  return emission;
}

std::vector<LevelledPoint> AtLevels(std::span<const SweepPoint> points,
                                    const StimulusLevels& levels) {
  std::vector<LevelledPoint> levelled;
  for (const SweepPoint& point : points) levelled.push_back({point, levels});
  return levelled;
}

double ScissorsL1(double l2_db_spl) {
  return kScissorsSlope * l2_db_spl + kScissorsOffsetDb;
}

LevelledPlan PlanIoSweep(const IoSweep& sweep, const GenerationSettings& model) {
  if (!(sweep.step_db > 0.0)) {
    return {{}, "the L2 step must be greater than 0 dB, not " + MessageNumber(sweep.step_db)};
  }
  if (!(sweep.from_db <= sweep.to_db)) {
    return {{},
            "the L2 range from " + MessageNumber(sweep.from_db) + " to " +
                MessageNumber(sweep.to_db) + " dB SPL is empty: it must not end below its start"};
  }
  const double steps = (sweep.to_db - sweep.from_db) / sweep.step_db;
  if (!(steps < kMaxSweepPoints)) {
    return {
        {},
        "the L2 range has too many points; a sweep has at most " + std::to_string(kMaxSweepPoints)};
  }
  const SweepPlan at = PlanRatioSweep({sweep.f2_hz, sweep.ratio, sweep.ratio, 1.0}, model);
  if (!at.error.empty()) return {{}, at.error};

  LevelledPlan plan;
  const int count = static_cast<int>(std::floor(steps + kStepTolerance)) + 1;
  for (int i = 0; i < count; ++i) {
    const double l2 = StepValue(sweep.from_db, i, sweep.step_db);
    const double l1 = sweep.l1_db_spl.value_or(ScissorsL1(l2));
    LevelSettings check;
    check.levels = StimulusLevels{l1, l2};
    const std::string problem = CheckLevelSettings(check);
    if (!problem.empty()) {
      return {{},
              "at L1 = " + MessageNumber(l1) + " and L2 = " + MessageNumber(l2) +
                  " dB SPL: " + problem};
    }
    plan.points.push_back({at.points.front(), {l1, l2}});
  }
  return plan;
}

std::string LevelledSweepCsv(std::span<const LevelledEmission> points) {
  std::string csv = "f1,f2,fdp,level_db,phase_cycles,level_db_spl\n";
  for (const LevelledEmission& p : points) {
    const EmissionPoint& e = p.emission;
    csv += N(e.f1_hz) + "," + N(e.f2_hz) + "," + N(e.fdp_hz) + "," + N(e.level_db) + "," +
           N(e.phase_cycles) + "," + N(p.level_db_spl) + "\n";
  }
  return csv;
}

std::string LevelledSweepJson(std::span<const LevelledEmission> points) {
  std::string json = "[";
  for (std::size_t i = 0; i < points.size(); ++i) {
    const EmissionPoint& e = points[i].emission;
    json += std::string(i > 0 ? "," : "") + "{\"f1\":" + N(e.f1_hz) + ",\"f2\":" + N(e.f2_hz) +
            ",\"fdp\":" + N(e.fdp_hz) + ",\"level_db\":" + N(e.level_db) +
            ",\"phase_cycles\":" + N(e.phase_cycles) +
            ",\"level_db_spl\":" + N(points[i].level_db_spl) + "}";
  }
  return json + "]";
}

std::string IoCsv(std::span<const LevelledEmission> points) {
  std::string csv = "f1,f2,fdp,l1,l2,level_db_spl,phase_cycles\n";
  for (const LevelledEmission& p : points) {
    const EmissionPoint& e = p.emission;
    csv += N(e.f1_hz) + "," + N(e.f2_hz) + "," + N(e.fdp_hz) + "," + N(p.levels.l1_db_spl) + "," +
           N(p.levels.l2_db_spl) + "," + N(p.level_db_spl) + "," + N(e.phase_cycles) + "\n";
  }
  return csv;
}

std::string IoJson(std::span<const LevelledEmission> points) {
  std::string json = "[";
  for (std::size_t i = 0; i < points.size(); ++i) {
    const LevelledEmission& p = points[i];
    const EmissionPoint& e = p.emission;
    json += std::string(i > 0 ? "," : "") + "{\"f1\":" + N(e.f1_hz) + ",\"f2\":" + N(e.f2_hz) +
            ",\"fdp\":" + N(e.fdp_hz) + ",\"l1\":" + N(p.levels.l1_db_spl) +
            ",\"l2\":" + N(p.levels.l2_db_spl) + ",\"level_db_spl\":" + N(p.level_db_spl) +
            ",\"phase_cycles\":" + N(e.phase_cycles) + "}";
  }
  return json + "]";
}

}  // namespace tartini::cochlea
