#include "help_values.h"

#include <array>
#include <cmath>

#include "cochlea/cochlea_parameters.h"
#include "cochlea/display_scaling.h"
#include "cochlea/generation.h"
#include "cochlea/level_model.h"
#include "cochlea/level_sweep.h"
#include "cochlea/loss_profile.h"
#include "cochlea/number_text.h"
#include "cochlea/setting_ranges.h"
#include "cochlea/sweep_plan.h"
#include "cochlea/tuning.h"
#include "wave/classic_scales.h"
#include "wave/wave_state.h"

namespace cochlea = tartini::cochlea;

namespace {

using cochlea::MessageNumber;
using cochlea::RangeText;

constexpr double kMillimetresPerMetre = 1000.0;

auto SharedValues() {
  const cochlea::GenerationSettings defaults;
  const cochlea::SettingRanges& ranges = cochlea::kSettingRanges;
  const cochlea::CochleaParameters box;
  const cochlea::StimulusLevels levels;
  const cochlea::IoSweep io;
  return std::to_array<HelpValue>({
      {"{f1}", MessageNumber(defaults.f1_hz)},
      {"{ratio}", MessageNumber(defaults.ratio)},
      {"{damping}", MessageNumber(defaults.damping)},
      {"{roughness}", MessageNumber(defaults.roughness_percent)},
      {"{seed}", std::to_string(defaults.seed)},
      {"{f1 range}", RangeText(ranges.f1_hz)},
      {"{ratio range}", RangeText(ranges.ratio)},
      {"{damping range}", RangeText(ranges.damping)},
      {"{roughness range}", RangeText(ranges.roughness_percent)},
      {"{places}", std::to_string(kPlaces)},
      {"{scala height mm}", MessageNumber(box.scala_height_m * kMillimetresPerMetre)},
      {"{cochlea length mm}", MessageNumber(box.place_map.length_m * kMillimetresPerMetre)},
      {"{band pixels}", MessageNumber(cochlea::kBandPixels)},
      {"{classic ratio}", MessageNumber(kClassicRatio)},
      {"{level range}", RangeText({cochlea::kLowestLevelDbSpl, cochlea::kHighestLevelDbSpl})},
      {"{l1}", MessageNumber(levels.l1_db_spl)},
      {"{l2}", MessageNumber(levels.l2_db_spl)},
      {"{iteration tolerance}", MessageNumber(cochlea::IterationControl{}.tolerance)},
      {"{sweep f2}", MessageNumber(cochlea::kDefaultSweepF2Hz)},
      {"{sweep ratio}", MessageNumber(cochlea::kDefaultSweepRatio)},
      {"{sweep points}", std::to_string(cochlea::kMaxSweepPoints)},
      {"{io f2}", MessageNumber(io.f2_hz)},
      {"{io ratio}", MessageNumber(io.ratio)},
      {"{loss taper octaves}", MessageNumber(cochlea::kLossTaperOctaves)},
      {"{whole amplifier db}",
       MessageNumber(std::floor(cochlea::WholeAmplifierDb() * 10.0) / 10.0)},
      {"{scissors slope}", MessageNumber(cochlea::kScissorsSlope)},
      {"{scissors offset}", MessageNumber(cochlea::kScissorsOffsetDb)},
      {"{tuning range}", RangeText(cochlea::kTuningPlaceRange)},
      {"{tuning from divisor}", MessageNumber(cochlea::kTuningFromDivisor)},
      {"{tuning to factor}", MessageNumber(cochlea::kTuningToFactor)},
      {"{tuning per octave}", std::to_string(cochlea::TuningSweep{}.per_octave)},
  });
}

void Fill(std::string& text, std::span<const HelpValue> values) {
  for (const auto& [name, value] : values) {
    for (std::size_t at = text.find(name); at != std::string::npos;
         at = text.find(name, at + value.size())) {
      text.replace(at, name.size(), value);
    }
  }
}

}  // namespace

std::string WithHelpValues(std::string_view help, std::span<const HelpValue> command_values) {
  std::string text(help);
  Fill(text, command_values);
  Fill(text, SharedValues());
  return text;
}
