#include "cochlea/tuning.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "cochlea/finite_results.h"
#include "cochlea/number_text.h"
#include "cochlea/place_map.h"
#include "cochlea/sound_level.h"

namespace tartini::cochlea {

namespace {

constexpr int kMaxTuningPoints = 2000;

// Where the gain first falls `drop` dB below the peak, walking from the peak by `direction`,
// interpolated linearly in frequency; 0 when it does not fall that far within the sweep.
double EdgeAt(const std::vector<TuningPoint>& points, int peak, int direction, double drop) {
  const double level = points[peak].gain_db - drop;
  for (int i = peak; i + direction >= 0 && i + direction < static_cast<int>(points.size());
       i += direction) {
    const TuningPoint& near = points[i];
    const TuningPoint& far = points[i + direction];
    if (far.gain_db < level) {
      const double t = (near.gain_db - level) / (near.gain_db - far.gain_db);
      return near.f_hz + t * (far.f_hz - near.f_hz);
    }
  }
  return 0.0;
}

// The power gain re the peak, integrated over frequency by the trapezoid rule.
double EquivalentBandwidth(const std::vector<TuningPoint>& points, double peak_db) {
  double area = 0.0;
  for (std::size_t i = 0; i + 1 < points.size(); ++i) {
    const double p0 = std::pow(10.0, (points[i].gain_db - peak_db) / 10.0);
    const double p1 = std::pow(10.0, (points[i + 1].gain_db - peak_db) / 10.0);
    area += 0.5 * (p0 + p1) * (points[i + 1].f_hz - points[i].f_hz);
  }
  return area;
}

}  // namespace

TuningPlan PlanTuning(TuningSweep sweep) {
  TuningPlan plan;
  if (!kTuningPlaceRange.Contains(sweep.place_hz)) {
    plan.error = "the place must be that of a characteristic frequency from " +
                 RangeText(kTuningPlaceRange) + " Hz, not " + MessageNumber(sweep.place_hz);
    return plan;
  }
  if (sweep.from_hz == 0.0) sweep.from_hz = sweep.place_hz / kTuningFromDivisor;
  if (sweep.to_hz == 0.0) sweep.to_hz = sweep.place_hz * kTuningToFactor;
  const PlaceMap map;
  if (!(sweep.from_hz >= map.LowestFrequency() && sweep.to_hz <= map.HighestFrequency() &&
        sweep.from_hz < sweep.to_hz)) {
    plan.error = "the frequencies must rise from " + MessageNumber(sweep.from_hz) + " Hz to " +
                 MessageNumber(sweep.to_hz) + " Hz within the cochlea's range of " +
                 MessageNumber(map.LowestFrequency()) + " Hz to " +
                 MessageNumber(map.HighestFrequency()) + " Hz";
    return plan;
  }
  if (!(sweep.level_db_spl >= kLowestLevelDbSpl && sweep.level_db_spl <= kHighestLevelDbSpl)) {
    plan.error = "the level must lie from " + MessageNumber(kLowestLevelDbSpl) + " to " +
                 MessageNumber(kHighestLevelDbSpl) + " dB SPL, not " +
                 MessageNumber(sweep.level_db_spl);
    return plan;
  }
  const double steps = std::log2(sweep.to_hz / sweep.from_hz) * sweep.per_octave;
  if (!(sweep.per_octave >= 1 && steps < kMaxTuningPoints)) {
    plan.error = "a tuning curve has 1 point per octave or more and at most " +
                 std::to_string(kMaxTuningPoints) + " points";
    return plan;
  }
  const int count = static_cast<int>(std::floor(steps + 1e-9)) + 1;
  for (int i = 0; i < count; ++i) {
    plan.frequencies_hz.push_back(sweep.from_hz *
                                  std::exp2(static_cast<double>(i) / sweep.per_octave));
  }
  plan.sweep = sweep;
  return plan;
}

TuningCurve MeasureTuning(const GenerationSettings& settings, const LevelSettings& level_settings,
                          const TuningPlan& plan) {
  const LevelModel model(settings, level_settings);
  const ActiveCochlea& active = model.active();
  const CochleaModel& passive = active.passive();
  const int place = static_cast<int>(
      std::lround(passive.parameters().place_map.CharacteristicPlace(plan.sweep.place_hz) /
                  passive.parameters().Spacing()));
  const double drive = DrivePressure(plan.sweep.level_db_spl);
  // A tone that settles within the iteration's count stops where it would have; one iteration
  // more tells the others from it (RequireSettledTone).
  IterationControl one_more = level_settings.iteration;
  ++one_more.max_iterations;

  TuningCurve curve;
  double previous_cycles = 0.0;
  for (const double f : plan.frequencies_hz) {
    WaveResponse wave;
    if (level_settings.model == ModelKind::kActive) {
      int iterations = 0;
      wave = active.Tone(f, drive, one_more, &iterations);
      RequireSettledTone(f, plan.sweep.level_db_spl, iterations, level_settings.iteration);
    } else {
      wave = passive.Drive(f, drive);
    }
    const Complex ratio = wave.velocity[place] / wave.stapes_velocity;
    double cycles = std::arg(ratio) / (2.0 * std::numbers::pi);
    if (!curve.points.empty()) cycles -= std::round(cycles - previous_cycles);
    previous_cycles = cycles;
    const TuningPoint point{f, 20.0 * std::log10(std::abs(ratio)), cycles};
    RequireFiniteResponse(plan.sweep.place_hz, f, point.gain_db, point.phase_cycles);
    curve.points.push_back(point);
  }
  const auto peak = std::max_element(
      curve.points.begin(), curve.points.end(),
      [](const TuningPoint& a, const TuningPoint& b) { return a.gain_db < b.gain_db; });
  const int best = static_cast<int>(peak - curve.points.begin());
  curve.best_hz = peak->f_hz;
  const double low = EdgeAt(curve.points, best, -1, 10.0);
  const double high = EdgeAt(curve.points, best, +1, 10.0);
  if (low > 0.0 && high > 0.0) curve.q10 = curve.best_hz / (high - low);
  if (curve.points.size() > 1) {
    curve.qerb = curve.best_hz / EquivalentBandwidth(curve.points, peak->gain_db);
  }
  return curve;
}

std::string TuningCsv(const TuningCurve& curve) {
  std::string csv = "f,gain_db,phase_cycles\n";
  for (const TuningPoint& p : curve.points) {
    csv += ShortestNumber(p.f_hz) + "," + ShortestNumber(p.gain_db) + "," +
           ShortestNumber(p.phase_cycles) + "\n";
  }
  return csv;
}

std::string TuningJson(const TuningCurve& curve) {
  std::string json = "{\"best_hz\":" + ShortestNumber(curve.best_hz) +
                     ",\"q10\":" + ShortestNumber(curve.q10) + ",\"qerb\":" +
                     (curve.qerb ? ShortestNumber(*curve.qerb)
                                 : "null,\"qerb_reason\":\"" + std::string(kNoBandwidth) + "\"") +
                     ",\"points\":[";
  for (std::size_t i = 0; i < curve.points.size(); ++i) {
    const TuningPoint& p = curve.points[i];
    json += std::string(i > 0 ? "," : "") + "{\"f\":" + ShortestNumber(p.f_hz) +
            ",\"gain_db\":" + ShortestNumber(p.gain_db) +
            ",\"phase_cycles\":" + ShortestNumber(p.phase_cycles) + "}";
  }
  return json + "]}";
}

}  // namespace tartini::cochlea
