// The active model's cost: one run at 65/55 dB SPL (the self-consistent primaries, the 2f1-f2
// wave, the summary and the file tables), a 64-point ratio function, a 31-point I/O function,
// and a fresh computation of the saturation's describing-function tables.
#include <benchmark/benchmark.h>

#include <vector>

#include "cochlea/level_model.h"
#include "cochlea/level_sweep.h"
#include "cochlea/saturation.h"
#include "cochlea/sweep_plan.h"

using namespace tartini::cochlea;

namespace {

LevelSettings ActiveAt(double l1, double l2) {
  LevelSettings settings;
  settings.model = ModelKind::kActive;
  settings.levels = StimulusLevels{l1, l2};
  return settings;
}

void BM_ActiveRun(benchmark::State& state) {
  CellSaturation::Tables();  // built once per process, timed on its own by BM_SaturationTables
  const GenerationSettings settings;
  const LevelSettings levels = ActiveAt(65.0, 55.0);
  int iterations = 0;
  for (auto _ : state) {
    const LevelledWaves run = GenerateLevelledWaves(settings, levels);
    iterations = run.report.iterations;
    benchmark::DoNotOptimize(run.report.emission_db_spl);
  }
  state.counters["iterations"] = iterations;
}
BENCHMARK(BM_ActiveRun)->Unit(benchmark::kMillisecond);

// The ratio function 1.05 to 1.365 in steps of 0.005 at f2 = 2400 Hz, 64 points, as sweep runs it.
void BM_ActiveSweep64(benchmark::State& state) {
  CellSaturation::Tables();
  const GenerationSettings model;
  const LevelSettings levels = ActiveAt(65.0, 55.0);
  const SweepPlan plan = PlanRatioSweep({2400.0, 1.05, 1.365, 0.005}, model);
  const std::vector<LevelledPoint> points = AtLevels(plan.points, *levels.levels);
  for (auto _ : state) {
    benchmark::DoNotOptimize(SweepLevelledEmission(model, levels, points));
  }
  state.counters["points"] = static_cast<double>(points.size());
}
BENCHMARK(BM_ActiveSweep64)->Unit(benchmark::kMillisecond);

// L2 from 0 to 90 dB SPL in steps of 3 at f2 = 2 kHz, ratio 1.22, scissors L1: 31 points.
void BM_ActiveInputOutput31(benchmark::State& state) {
  CellSaturation::Tables();
  const GenerationSettings model;
  const LevelSettings active = ActiveAt(65.0, 55.0);
  const LevelledPlan plan = PlanIoSweep({2000.0, 1.22, 0.0, 90.0, 3.0, {}}, model);
  for (auto _ : state) {
    benchmark::DoNotOptimize(SweepLevelledEmission(model, active, plan.points));
  }
  state.counters["points"] = static_cast<double>(plan.points.size());
}
BENCHMARK(BM_ActiveInputOutput31)->Unit(benchmark::kMillisecond);

// A fresh computation of the tables each iteration: the one-off cost the first active run of a
// process pays (Tables() keeps them, so timing it would time a lookup after the first call).
void BM_SaturationTables(benchmark::State& state) {
  for (auto _ : state) {
    const CellSaturation tables = CellSaturation::Compute();
    benchmark::DoNotOptimize(tables.Fundamental(1.0, 1.0));
  }
}
BENCHMARK(BM_SaturationTables)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
