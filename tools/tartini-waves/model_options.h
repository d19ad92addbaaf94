#pragma once

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "cochlea/level_model.h"
#include "cochlea/setting_ranges.h"
#include "option_table.h"

// The model options that several commands share, with the core's well-conditioned ranges.
struct ModelOptionRange {
  std::string_view option;
  double low;
  double high;
};

constexpr ModelOptionRange OptionRange(std::string_view option,
                                       tartini::cochlea::SettingRange range) {
  return {option, range.low, range.high};
}

inline constexpr ModelOptionRange kF1Range =
    OptionRange("--f1", tartini::cochlea::kSettingRanges.f1_hz);
inline constexpr ModelOptionRange kRatioRange =
    OptionRange("--ratio", tartini::cochlea::kSettingRanges.ratio);
inline constexpr ModelOptionRange kDampingRange =
    OptionRange("--damping", tartini::cochlea::kSettingRanges.damping);
inline constexpr ModelOptionRange kRoughnessRange =
    OptionRange("--roughness", tartini::cochlea::kSettingRanges.roughness_percent);

// Reads a number within its range into target; the error names the option and the range.
ApplyOption ModelNumber(const ModelOptionRange& range, double& target);

// Reads the roughness pattern's seed, any whole number of 64 bits.
ApplyOption SeedNumber(std::uint64_t& target);

// Reads --model passive|active.
ApplyOption ModelKindOption(tartini::cochlea::ModelKind& target);

// Reads a sound level in dB SPL for the option, within the levels the model is meant for; the
// error names the option and the word.
std::string ReadLevel(std::string_view option, const std::string& value, double& target);
ApplyOption LevelNumber(std::string_view option, std::optional<double>& target);

// Reads --ohc-loss FROM_HZ:TO_HZ:LOSS, LOSS in dB of gain (30dB) or a part of the cells'
// pressure (45% or 45); the core checks the values.
ApplyOption OhcLossOption(tartini::cochlea::OuterHairCellLoss& target);

// The numbers of "A:B" or "A:B:C", as many as expected, or nothing.
std::optional<std::vector<double>> RangeNumbers(std::string_view text, std::size_t count);

// Sets target for an option without a value.
ApplyOption Flag(bool& target);

// The warning for a --seed that cannot matter.
inline constexpr const char* kSeedWithoutRoughness =
    "--seed has no effect without a --roughness above 0";
