#include "model_options.h"

#include <optional>
#include <string>

#include "cochlea/number_text.h"

ApplyOption ModelNumber(const ModelOptionRange& range, double& target) {
  return [&range, &target](const std::string& value) {
    const std::optional<double> number = ParseFiniteNumber(value);
    if (!number) return std::string(range.option) + " needs a number, not " + Quoted(value);
    if (*number < range.low || *number > range.high) {
      return std::string(range.option) + " must lie from " +
             tartini::cochlea::RangeText({range.low, range.high}) +
             ", where the model is well conditioned, not " + Quoted(value);
    }
    target = *number;
    return std::string();
  };
}

ApplyOption SeedNumber(std::uint64_t& target) {
  return [&target](const std::string& value) {
    const std::optional<std::uint64_t> seed = ParseWholeNumber(value);
    if (!seed) {
      return "--seed needs a whole number from 0 to 18446744073709551615, not " + Quoted(value);
    }
    target = *seed;
    return std::string();
  };
}

ApplyOption Flag(bool& target) {
  return [&target](const std::string&) {
    target = true;
    return std::string();
  };
}

ApplyOption ModelKindOption(tartini::cochlea::ModelKind& target) {
  return [&target](const std::string& value) {
    const std::optional<tartini::cochlea::ModelKind> model = tartini::cochlea::ModelNamed(value);
    if (!model) return "--model needs passive or active, not " + Quoted(value);
    target = *model;
    return std::string();
  };
}

std::string ReadLevel(std::string_view option, const std::string& value, double& target) {
  namespace cochlea = tartini::cochlea;
  const std::optional<double> number = ParseFiniteNumber(value);
  if (!number) return std::string(option) + " needs a level in dB SPL, not " + Quoted(value);
  if (*number < cochlea::kLowestLevelDbSpl || *number > cochlea::kHighestLevelDbSpl) {
    return std::string(option) + " must lie from " +
           cochlea::RangeText({cochlea::kLowestLevelDbSpl, cochlea::kHighestLevelDbSpl}) +
           " dB SPL, not " + Quoted(value);
  }
  target = *number;
  return std::string();
}

ApplyOption LevelNumber(std::string_view option, std::optional<double>& target) {
  return [option, &target](const std::string& value) {
    double level = 0.0;
    std::string error = ReadLevel(option, value, level);
    if (error.empty()) target = level;
    return error;
  };
}

namespace {

// The loss's size: "30dB" is decibels of gain, "45%" or "45" a part of the cells' pressure.
bool ReadLossSize(std::string_view text, tartini::cochlea::OuterHairCellLoss& loss) {
  const auto ends_with = [&text](std::string_view unit) {
    if (!text.ends_with(unit)) return false;
    text.remove_suffix(unit.size());
    return true;
  };
  const bool decibels = ends_with("dB");
  if (!decibels) ends_with("%");
  const std::optional<double> number = ParseFiniteNumber(text);
  if (!number) return false;
  (decibels ? loss.decibels : loss.percent) = *number;
  return true;
}

}  // namespace

ApplyOption OhcLossOption(tartini::cochlea::OuterHairCellLoss& target) {
  return [&target](const std::string& value) {
    const std::string_view text = value;
    const std::size_t last_colon = text.rfind(':');
    const std::optional<std::vector<double>> band =
        last_colon == std::string_view::npos ? std::nullopt
                                             : RangeNumbers(text.substr(0, last_colon), 2);
    tartini::cochlea::OuterHairCellLoss loss;
    if (!band || !ReadLossSize(text.substr(last_colon + 1), loss)) {
      return "--ohc-loss needs FROM_HZ:TO_HZ:LOSS, two frequencies and a loss such as 30dB or "
             "45%, not " +
             Quoted(value);
    }
    loss.from_hz = (*band)[0];
    loss.to_hz = (*band)[1];
    target = loss;
    return std::string();
  };
}

std::optional<std::vector<double>> RangeNumbers(std::string_view text, std::size_t count) {
  std::vector<double> numbers;
  while (true) {
    const std::size_t colon = text.find(':');
    const std::optional<double> number = ParseFiniteNumber(text.substr(0, colon));
    if (!number) return std::nullopt;
    numbers.push_back(*number);
    if (colon == std::string_view::npos) break;
    text.remove_prefix(colon + 1);
  }
  if (numbers.size() != count) return std::nullopt;
  return numbers;
}
