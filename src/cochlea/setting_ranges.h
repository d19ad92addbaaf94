#pragma once

namespace tartini::cochlea {

// The values of a model setting for which the model on its grid of places is well conditioned:
// below the smallest damping its peaks are too sharp for the grid, and outside the others the
// waves leave the cochlea or no longer peak near their places. Both ends are accepted. Every
// front end offers these ranges, so that a set computed in one can be computed in another.
struct SettingRange {
  double low;
  double high;

  constexpr bool Contains(double value) const { return value >= low && value <= high; }
};

struct SettingRanges {
  SettingRange f1_hz;
  SettingRange ratio;  // f2 / f1
  SettingRange damping;
  SettingRange roughness_percent;
};

inline constexpr SettingRanges kSettingRanges = {
    .f1_hz = {100.0, 16000.0},
    .ratio = {1.01, 1.5},
    .damping = {0.05, 10.0},
    .roughness_percent = {0.0, 20.0},
};

}  // namespace tartini::cochlea
