#include "cochlea/finite_results.h"

#include <cmath>
#include <string>

#include "platform/failure.h"
#include "wave/wave_file.h"

namespace tartini::cochlea {

namespace {

[[noreturn]] void NotFinite(const std::string& what) {
  throw Failure("the model gave a value that is not a finite number (" + what +
                ") with these settings; nothing was written");
}

void RequireFinite(const TWaveTable& table, const char* name) {
  for (int i = 0; i < kPlaces; ++i) {
    if (!std::isfinite(table[i].re) || !std::isfinite(table[i].im)) {
      NotFinite(std::string(name) + ", place " + std::to_string(i));
    }
  }
}

}  // namespace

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

}  // namespace tartini::cochlea
