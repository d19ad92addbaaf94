// The page's view of the cochlea model: the explore panel computes sets with it, and hands
// their tables to the window, which is a module of its own.
#include <emscripten/bind.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "cochlea/setting_ranges.h"
#include "model_explorer.h"
#include "wave/wave_file.h"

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

// The explorer's current set for the window: {tables: [Velo1, Velo2, VeloDP], sourceScale,
// ratio}, each table a Float64Array of its places' re and im in turn; null before any set.
emscripten::val ComputedWaves(const ModelExplorer& explorer) {
  if (!explorer.has_waves()) return emscripten::val::null();
  const auto& waves = explorer.waves();
  emscripten::val tables = emscripten::val::array();
  for (const TWaveTable& table : waves.tables) {
    std::vector<double> numbers;
    numbers.reserve(2 * table.size());
    for (const TComplex& value : table) {
      numbers.push_back(value.re);
      numbers.push_back(value.im);
    }
    // A copy of its own: the window's module cannot see this one's memory.
    tables.call<void>("push",
                      emscripten::val::global("Float64Array")
                          .new_(emscripten::typed_memory_view(numbers.size(), numbers.data())));
  }
  emscripten::val object = emscripten::val::object();
  object.set("tables", tables);
  object.set("sourceScale", waves.summary.source_scale);
  object.set("ratio", waves.summary.settings.ratio);
  return object;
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
      .function("waveFileText", &ModelExplorer::WaveFileText)
      .function("computedWaves", &ComputedWaves);
  emscripten::function("settingRanges", &SettingRanges);
}
