// The page's view of the cochlea model: the explore panel computes sets with it and shows them
// in the window.
#include <emscripten/bind.h>

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "cochlea/setting_ranges.h"
#include "model_explorer.h"
#include "web_window.h"

namespace {

using tartini::cochlea::GenerationSettings;
using tartini::cochlea::SettingRange;

std::string Compute(ModelExplorer& explorer, double f1_hz, double ratio, double damping,
                    double roughness_percent, double seed) {
  GenerationSettings settings;
  settings.f1_hz = f1_hz;
  settings.ratio = ratio;
  settings.damping = damping;
  settings.roughness_percent = roughness_percent;
  // The page offers whole seeds within a double's exact integers.
  settings.seed = static_cast<std::uint64_t>(std::max(0.0, std::floor(seed)));
  return explorer.Compute(settings);
}

// Puts the explorer's current set into the window; "" when it is shown, else the error box's
// text.
std::string ShowComputedWaves(WebWindow& window, const ModelExplorer& explorer) {
  if (!explorer.has_waves()) return "";
  const auto& waves = explorer.waves();
  return window.ShowComputedWaves(waves.tables, waves.summary.source_scale,
                                  waves.summary.settings.ratio);
}

emscripten::val StepsObject(const AnimationSteps& steps) {
  emscripten::val object = emscripten::val::object();
  object.set("f1", steps.f1);
  object.set("f2", steps.f2);
  object.set("dp", steps.dp);
  return object;
}

emscripten::val StepsForRatioObject(double ratio) {
  return StepsObject(StepsForRatio(ratio));
}

emscripten::val WindowSteps(const WebWindow& window) {
  return StepsObject(window.steps());
}

emscripten::val RangeObject(const SettingRange& range) {
  emscripten::val object = emscripten::val::object();
  object.set("low", range.low);
  object.set("high", range.high);
  return object;
}

// The model's ranges, which the panel's controls stay within.
emscripten::val SettingRanges() {
  const auto& ranges = tartini::cochlea::kSettingRanges;
  emscripten::val object = emscripten::val::object();
  object.set("f1", RangeObject(ranges.f1_hz));
  object.set("ratio", RangeObject(ranges.ratio));
  object.set("damping", RangeObject(ranges.damping));
  object.set("roughness", RangeObject(ranges.roughness_percent));
  return object;
}

}  // namespace

EMSCRIPTEN_BINDINGS(tartini_model) {
  emscripten::class_<ModelExplorer>("ModelExplorer")
      .constructor<>()
      .function("compute", &Compute)
      .function("rescale", &ModelExplorer::Rescale)
      .function("summaryJson", &ModelExplorer::SummaryJson)
      .function("waveFileText", &ModelExplorer::WaveFileText);
  emscripten::function("showComputedWaves", &ShowComputedWaves);
  emscripten::function("stepsForRatio", &StepsForRatioObject);
  emscripten::function("windowSteps", &WindowSteps);
  emscripten::function("settingRanges", &SettingRanges);
}
