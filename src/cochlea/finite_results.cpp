#include "cochlea/finite_results.h"

#include <cmath>
#include <string>

#include "cochlea/number_text.h"
#include "wave/wave_file.h"

namespace tartini::cochlea {

namespace {

std::string AtPrimaries(double f1_hz, double f2_hz) {
  return "at f1 = " + MessageNumber(f1_hz) + " Hz and f2 = " + MessageNumber(f2_hz) + " Hz";
}

[[noreturn]] void Unsettled(const std::string& where, int iterations) {
  throw RefusedResult(Refusal::kUnsettled,
                      "the active model did not settle " + where +
                          ": its outer hair cells' gains did not come to rest within " +
                          std::to_string(iterations) + " iterations");
}

[[noreturn]] void NotFinite(const std::string& what) {
  throw RefusedResult(Refusal::kNotFinite, "the model gave a value that is not a finite number (" +
                                               what + ") with these settings");
}

void RequireFinite(const TWaveTable& table, const char* name) {
  for (int i = 0; i < kPlaces; ++i) {
    if (!std::isfinite(table[i].re) || !std::isfinite(table[i].im)) {
      NotFinite(std::string(name) + ", place " + std::to_string(i));
    }
  }
}

}  // namespace

void RequireUsableEmission(double f1_hz, double f2_hz, const Emission& emission,
                           const LevelReport* report) {
  const std::string where = AtPrimaries(f1_hz, f2_hz);
  if (report != nullptr && !report->converged) Unsettled(where, report->iterations);
  // Only a loss makes no source at all: in the active model the cells alone make the distortion.
  if (emission.velocity == Complex{0.0, 0.0}) {
    throw RefusedResult(Refusal::kNoEmission,
                        "no emission is left " + where +
                            ": the outer hair cell loss takes every cell the two tones reach, "
                            "and in the active model only these cells make the distortion");
  }
  const bool finite = std::isfinite(emission.level_db) && std::isfinite(emission.phase_cycles) &&
                      (report == nullptr || std::isfinite(report->emission_db_spl));
  if (!finite) {
    throw RefusedResult(Refusal::kNotFinite, "the model gives no finite emission " + where);
  }
}

void RequireFiniteResults(const GeneratedWaves& waves) {
  for (int i = 0; i < kWaveFileCount; ++i) RequireFinite(waves.tables[i], kWaveFiles[i].name);
  const GenerationSummary& s = waves.summary;
  const struct {
    const char* name;
    double value;
  } summary_values[] = {
      {"f2", s.f2_hz},
      {"2f1-f2", s.fdp_hz},
      {"the f1 place", s.cf_place_f1_mm},
      {"the f2 place", s.cf_place_f2_mm},
      {"the 2f1-f2 place", s.cf_place_fdp_mm},
      {"the F1 peak", s.v1.place_mm},
      {"the F2 peak", s.v2.place_mm},
      {"the source peak", s.source.place_mm},
      {"the 2F1-F2 peak", s.dp.place_mm},
      {"the emission", s.emission.velocity.real()},
      {"the emission", s.emission.velocity.imag()},
      {"the emission level", s.emission.level_db},
      {"the emission phase", s.emission.phase_cycles},
      {"the primaries' scale", s.primary_factor},
      {"the 2F1-F2 scale", s.dp_factor},
      {"the 2F1-F2 level", s.dp_re_primaries_db},
      {"the nonlinear bound", s.nonlinear_bound},
  };
  for (const auto& [name, value] : summary_values) {
    if (!std::isfinite(value)) NotFinite(name);
  }
}

void RequireSettledTone(double frequency_hz, double level_db_spl, int iterations,
                        const IterationControl& control) {
  if (iterations <= control.max_iterations) return;
  Unsettled("for a tone of " + MessageNumber(frequency_hz) + " Hz at " +
                MessageNumber(level_db_spl) + " dB SPL",
            control.max_iterations);
}

void RequireFiniteResponse(double place_hz, double frequency_hz, double gain_db,
                           double phase_cycles) {
  if (std::isfinite(gain_db) && std::isfinite(phase_cycles)) return;
  throw RefusedResult(Refusal::kNotFinite, "the model gives no finite response at the place of " +
                                               MessageNumber(place_hz) + " Hz to a tone of " +
                                               MessageNumber(frequency_hz) + " Hz");
}

}  // namespace tartini::cochlea
