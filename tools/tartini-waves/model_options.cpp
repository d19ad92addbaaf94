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

ApplyOption OhcLossOption(tartini::cochlea::OuterHairCellLoss& target) {
  return [&target](const std::string& value) {
    const std::optional<std::vector<double>> numbers = RangeNumbers(value, 3);
    if (!numbers) {
      return "--ohc-loss needs FROM_HZ:TO_HZ:PERCENT, three numbers, not " + Quoted(value);
    }
    target = {(*numbers)[0], (*numbers)[1], (*numbers)[2]};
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
