#include "cochlea/sweep_plan.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include "cochlea/number_text.h"
#include "cochlea/setting_ranges.h"
#include "platform/decimal_number.h"

namespace tartini::cochlea {

namespace {

// Counting the steps of a range forgives this much rounding, so that 1.05:1.5:0.05 ends at 1.5.
constexpr double kStepTolerance = 1e-9;

// The steps of a range keep 12 significant digits, so that 1.05 + 3 * 0.05 is the same double as
// the typed 1.2; frequencies of a DP-gram 6, a hundredth of a hertz at 1 kHz, so that they print
// short.
constexpr int kStepDigits = 12;
constexpr int kFrequencyDigits = 6;

double Rounded(double value, int significant_digits) {
  if (!std::isfinite(value)) return value;  // left for the range checks to report
  char text[32];
  std::snprintf(text, sizeof text, "%.*g", significant_digits, value);
  return ConvertDecimalToken(text);  // as strtod reads it, by the one reader of numbers
}

// The model computes f2 as f1 * ratio. Of f2 / ratio and its two neighbouring doubles, the one
// that gives back exactly the f2 asked for, if any, so that the sweep reports that f2.
SweepPoint PointAt(double f2_hz, double ratio) {
  const double f1 = f2_hz / ratio;
  for (const double candidate : {f1, std::nextafter(f1, 0.0), std::nextafter(f1, 2.0 * f1)}) {
    if (candidate * ratio == f2_hz) return {candidate, ratio};
  }
  return {f1, ratio};
}

// The points of a range of so many steps: its start and every whole step after it, the last
// within the forgiven rounding. The limit is checked on this count and the sweep computes
// exactly this many points; a double, so that any range has a count.
double PointCount(double steps) {
  return std::floor(steps + kStepTolerance) + 1.0;
}

std::string TooMany(double points) {
  char count[32];
  std::snprintf(count, sizeof count, "%.0f", points);
  return std::string("the range has ") + count + " points; a sweep has at most " +
         std::to_string(kMaxSweepPoints);
}

std::string Outside(const char* what, SettingRange range, const char* unit) {
  return std::string(what) + " must lie from " + RangeText(range) + unit +
         ", where the model is well conditioned";
}

// The first problem of the point with the model settings, or "".
std::string CheckPoint(const SweepPoint& point, const GenerationSettings& model) {
  GenerationSettings settings = model;
  settings.f1_hz = point.f1_hz;
  settings.ratio = point.ratio;
  std::string problem;
  if (!kSettingRanges.ratio.Contains(point.ratio)) {
    problem = Outside("f2/f1", kSettingRanges.ratio, "");
  } else if (!kSettingRanges.f1_hz.Contains(point.f1_hz)) {
    problem = Outside("f1", kSettingRanges.f1_hz, " Hz");
  } else {
    problem = CheckSettings(settings);
  }
  if (problem.empty()) return problem;
  return "at f1 = " + MessageNumber(point.f1_hz) + " Hz and f2/f1 = " + MessageNumber(point.ratio) +
         ": " + problem;
}

SweepPlan Checked(std::vector<SweepPoint> points, const GenerationSettings& model) {
  for (const SweepPoint& point : points) {
    std::string problem = CheckPoint(point, model);
    if (!problem.empty()) return {{}, std::move(problem)};
  }
  return {std::move(points), ""};
}

}  // namespace

double StepValue(double from, int i, double step) {
  const double value = from + i * step;
  // The decimals of 12 significant digits of the range's largest magnitude here, so that a
  // value near 0 in a range that crosses it is 0, not a rounding residue of 1e-17.
  const double scale = std::max({std::fabs(from), std::fabs(value), std::fabs(step)});
  if (!std::isfinite(value) || scale == 0.0) return value;
  const int decimals =
      std::clamp(kStepDigits - 1 - static_cast<int>(std::floor(std::log10(scale))), 0, 330);
  char text[400];
  std::snprintf(text, sizeof text, "%.*f", decimals, value);
  return ConvertDecimalToken(text) + 0.0;  // + 0.0: a negative zero is 0
}

SweepPlan PlanRatioSweep(const RatioSweep& sweep, const GenerationSettings& model) {
  std::string problem;
  if (!(sweep.step > 0.0)) {
    problem = "the ratio step must be greater than 0, not " + MessageNumber(sweep.step);
  } else if (!(sweep.from <= sweep.to)) {
    problem = "the ratio range from " + MessageNumber(sweep.from) + " to " +
              MessageNumber(sweep.to) + " is empty: it must not end below its start";
  } else if (!(sweep.f2_hz > 0.0)) {
    problem = "f2 must be above 0 Hz, not " + MessageNumber(sweep.f2_hz);
  }
  if (!problem.empty()) return {{}, problem};
  const double count = PointCount((sweep.to - sweep.from) / sweep.step);
  if (!(count <= kMaxSweepPoints)) return {{}, TooMany(count)};

  std::vector<SweepPoint> points;
  for (int i = 0; i < static_cast<int>(count); ++i) {
    points.push_back(PointAt(sweep.f2_hz, StepValue(sweep.from, i, sweep.step)));
  }
  return Checked(std::move(points), model);
}

SweepPlan PlanF2Sweep(const F2Sweep& sweep, const GenerationSettings& model) {
  std::string problem;
  if (!(sweep.per_octave >= 1)) {
    problem = "a sweep over f2 needs at least 1 point per octave, not " +
              std::to_string(sweep.per_octave);
  } else if (!(sweep.from_hz > 0.0)) {
    problem = "the f2 range must start above 0 Hz, not at " + MessageNumber(sweep.from_hz);
  } else if (!(sweep.from_hz <= sweep.to_hz)) {
    problem = "the f2 range from " + MessageNumber(sweep.from_hz) + " Hz to " +
              MessageNumber(sweep.to_hz) + " Hz is empty: it must not end below its start";
  }
  if (!problem.empty()) return {{}, problem};
  const double count = PointCount(std::log2(sweep.to_hz / sweep.from_hz) * sweep.per_octave);
  if (!(count <= kMaxSweepPoints)) return {{}, TooMany(count)};

  std::vector<SweepPoint> points;
  for (int i = 0; i < static_cast<int>(count); ++i) {
    const double f2 = sweep.from_hz * std::exp2(static_cast<double>(i) / sweep.per_octave);
    points.push_back(PointAt(Rounded(f2, kFrequencyDigits), sweep.ratio));
  }
  return Checked(std::move(points), model);
}

}  // namespace tartini::cochlea
