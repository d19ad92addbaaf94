// The virtual probe's cost: a four-frequency screening (2, 3, 4 and 5 kHz) at a fixed 256
// buffers per frequency, simulated as fast as it runs; the recording alone (the emissions
// given), and the whole measurement with the active model's four runs.
#include <benchmark/benchmark.h>

#include <optional>
#include <vector>

#include "cochlea/saturation.h"
#include "probe/measurement.h"

using namespace tartini::probe;

namespace {

MeasurementSettings Screening(bool spectrum) {
  MeasurementSettings settings;
  settings.level_settings.model = tartini::cochlea::ModelKind::kActive;
  settings.recording.condition = *ConditionNamed("clinic");
  settings.recording.duration.fixed_buffers = 256;
  settings.recording.spectrum = spectrum;
  return settings;
}

// The recording of the four frequencies with the model's emissions; arg 1: with the spectrum's
// whole band, as the page draws it.
void BM_ScreeningRecording(benchmark::State& state) {
  const MeasurementSettings settings = Screening(state.range(0) != 0);
  const std::vector<EarEmission> modelled = ModelEmissions(settings);
  const std::vector<std::optional<EarEmission>> emissions(modelled.begin(), modelled.end());
  for (auto _ : state) {
    benchmark::DoNotOptimize(RecordProtocol(settings, emissions));
  }
}
BENCHMARK(BM_ScreeningRecording)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// The whole measurement as the command runs it: four active model runs, then the recording.
void BM_ScreeningMeasure(benchmark::State& state) {
  tartini::cochlea::CellSaturation::Tables();  // built once per process
  const MeasurementSettings settings = Screening(true);
  for (auto _ : state) {
    benchmark::DoNotOptimize(Measure(settings));
  }
}
BENCHMARK(BM_ScreeningMeasure)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
