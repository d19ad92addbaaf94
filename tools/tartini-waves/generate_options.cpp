#include "generate_options.h"

#include <array>

#include "option_table.h"

namespace cochlea = tartini::cochlea;

namespace {

std::array<OptionEntry, 9> GenerateOptionTable(GenerateOptions& options) {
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
      {"--seed", "", true, SeedNumber(settings.seed)},
      {"--raw", "", false, Flag(settings.raw)},
      {"--force", "", false, Flag(options.force)},
      {"--json", "", false, Flag(options.json)},
  }};
}

}  // namespace

GenerateParse ParseGenerateOptions(const std::vector<std::string>& args) {
  GenerateParse parse;
  GenerateOptions& options = parse.options;
  const std::array<OptionEntry, 9> table = GenerateOptionTable(options);
  const OptionParse words = ParseOptions(args, {table, RefuseOperand, kUnknownOptionOrArgument});
  options.help = words.help;
  parse.error = words.error;
  if (options.help || !parse.error.empty()) return parse;
  parse.error = cochlea::CheckSettings(options.settings);
  // The seed only picks the pattern of the roughness.
  if (WasGiven(words, "--seed") && options.settings.roughness_percent == 0.0) {
    parse.warnings.push_back(kSeedWithoutRoughness);
  }
  return parse;
}
