#pragma once

#include <optional>
#include <string>
#include <vector>

#include "cochlea/generation.h"
#include "cochlea/level_model.h"
#include "cochlea/setting_ranges.h"

namespace tartini::cochlea {

// The places whose tuning curve can be measured, by their characteristic frequency in Hz, and
// the curve's ends when none are given: from the place's frequency over kTuningFromDivisor to it
// times kTuningToFactor.
inline constexpr SettingRange kTuningPlaceRange = {100.0, 16000.0};
inline constexpr double kTuningFromDivisor = 4.0;
inline constexpr double kTuningToFactor = 1.5;

// The response of one place to a single tone against its frequency: the tuning curve that a
// laser vibrometer measures at a fixed level.
struct TuningSweep {
  double place_hz = 2000.0;  // the place whose characteristic frequency this is
  double level_db_spl = 10.0;
  double from_hz = 0.0;  // 0: place_hz / kTuningFromDivisor
  double to_hz = 0.0;    // 0: place_hz * kTuningToFactor
  int per_octave = 48;
};

struct TuningPoint {
  double f_hz = 0.0;
  double gain_db = 0.0;       // partition velocity at the place re the stapes velocity
  double phase_cycles = 0.0;  // of the same ratio, unwrapped from the first point
};

struct TuningCurve {
  std::vector<TuningPoint> points;
  double best_hz = 0.0;  // where the gain is largest
  double q10 = 0.0;      // best_hz over the bandwidth 10 dB below the peak (0: not within range)
  // best_hz over the equivalent rectangular bandwidth of the power gain; none for a curve of one
  // frequency, which has no bandwidth (kNoBandwidth says so where the value would stand)
  std::optional<double> qerb;
};

inline constexpr const char* kNoBandwidth = "a curve of one frequency has no bandwidth";

// The sweep with its open ends filled in, or the reason it cannot be computed.
struct TuningPlan {
  TuningSweep sweep;
  std::vector<double> frequencies_hz;
  std::string error;
};

TuningPlan PlanTuning(TuningSweep sweep);

// The curve with the model and loss of level_settings (its levels are the sweep's). Throws
// RefusedResult when the active model does not settle at a frequency or the response there is
// not a finite number (finite_results.h).
TuningCurve MeasureTuning(const GenerationSettings& settings, const LevelSettings& level_settings,
                          const TuningPlan& plan);

// As text, each number as generate --json prints it: CSV "f,gain_db,phase_cycles" with one line
// per frequency, or one JSON object with best_hz, q10, qerb and the points; qerb is null, with
// qerb_reason beside it, for a curve that has none.
std::string TuningCsv(const TuningCurve& curve);
std::string TuningJson(const TuningCurve& curve);

}  // namespace tartini::cochlea
