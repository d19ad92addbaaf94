#include "generate_options.h"

#include <array>
#include <cstdint>
#include <optional>
#include <sstream>

#include "option_table.h"

namespace cochlea = tartini::cochlea;

namespace {

std::string RangeText(const ModelOptionRange& range) {
  std::ostringstream text;
  text << range.low << " to " << range.high;
  return text.str();
}

// Reads a number of the model within its range into target.
ApplyOption ModelNumber(const ModelOptionRange& range, double& target) {
  return [&range, &target](const std::string& value) {
    const std::optional<double> number = ParseFiniteNumber(value);
    if (!number) return std::string(range.option) + " needs a number, not " + Quoted(value);
    if (*number < range.low || *number > range.high) {
      return std::string(range.option) + " must lie from " + RangeText(range) +
             ", where the model is well conditioned, not " + Quoted(value);
    }
    target = *number;
    return std::string();
  };
}

ApplyOption Flag(bool& target) {
  return [&target](const std::string&) {
    target = true;
    return std::string();
  };
}

std::array<OptionSpec, 9> GenerateOptionTable(GenerateOptions& options) {
  cochlea::GenerationSettings& settings = options.settings;
  return {{
      {"-o", "--output", true,
       [&options](const std::string& value) {
         if (value.empty()) return std::string("-o needs a folder");
         options.output_dir = value;
         return std::string();
       }},
      {"--f1", "", true, ModelNumber(kF1Range, settings.f1_hz)},
      {"--ratio", "", true, ModelNumber(kRatioRange, settings.ratio)},
      {"--damping", "", true, ModelNumber(kDampingRange, settings.damping)},
      {"--roughness", "", true, ModelNumber(kRoughnessRange, settings.roughness_percent)},
      {"--seed", "", true,
       [&settings](const std::string& value) {
         const std::optional<std::uint64_t> seed = ParseWholeNumber(value);
         if (!seed) {
           return "--seed needs a whole number from 0 to 18446744073709551615, not " +
                  Quoted(value);
         }
         settings.seed = *seed;
         return std::string();
       }},
      {"--raw", "", false, Flag(settings.raw)},
      {"--force", "", false, Flag(options.force)},
      {"--json", "", false, Flag(options.json)},
  }};
}

std::string NotAnOption(const std::string& word) {
  return "unknown option or argument " + Quoted(word);
}

}  // namespace

GenerateParse ParseGenerateOptions(const std::vector<std::string>& args) {
  GenerateParse parse;
  GenerateOptions& options = parse.options;
  const std::array<OptionSpec, 9> table = GenerateOptionTable(options);
  const OptionParse words = ParseOptions(args, {table, NotAnOption, "unknown option or argument"});
  options.help = words.help;
  parse.error = words.error;
  if (options.help || !parse.error.empty()) return parse;
  parse.error = cochlea::CheckSettings(options.settings);
  // The seed only picks the pattern of the roughness.
  if (WasGiven(words, "--seed") && options.settings.roughness_percent == 0.0) {
    parse.warnings.push_back("--seed has no effect without a --roughness above 0");
  }
  return parse;
}
