#include "generate_options.h"

#include <array>
#include <optional>

#include "option_table.h"

namespace cochlea = tartini::cochlea;

namespace {

// The levels as typed, each either given or not.
struct LevelWords {
  std::optional<double> l1;
  std::optional<double> l2;
};

auto GenerateOptionTable(GenerateOptions& options, LevelWords& levels) {
  cochlea::GenerationSettings& settings = options.settings;
  return std::to_array<OptionEntry>({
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
      {"--model", "", true, ModelKindOption(options.level_settings.model)},
      {"--l1", "", true, LevelNumber("--l1", levels.l1)},
      {"--l2", "", true, LevelNumber("--l2", levels.l2)},
      {"--ohc-loss", "", true, OhcLossOption(options.level_settings.loss)},
      {"--raw", "", false, Flag(settings.raw)},
      {"--force", "", false, Flag(options.force)},
      {"--json", "", false, Flag(options.json)},
  });
}

}  // namespace

GenerateParse ParseGenerateOptions(const std::vector<std::string>& args) {
  GenerateParse parse;
  GenerateOptions& options = parse.options;
  LevelWords levels;
  const auto table = GenerateOptionTable(options, levels);
  const OptionParse words = ParseOptions(args, {table, RefuseOperand, kUnknownOptionOrArgument});
  options.help = words.help;
  parse.error = words.error;
  if (options.help || !parse.error.empty()) return parse;
  if (levels.l1 || levels.l2) {
    const cochlea::StimulusLevels defaults;
    options.level_settings.levels = cochlea::StimulusLevels{levels.l1.value_or(defaults.l1_db_spl),
                                                            levels.l2.value_or(defaults.l2_db_spl)};
  }
  parse.error = cochlea::CheckSettings(options.settings);
  if (parse.error.empty()) parse.error = cochlea::CheckLevelSettings(options.level_settings);
  // The seed only picks the pattern of the roughness.
  if (WasGiven(words, "--seed") && options.settings.roughness_percent == 0.0) {
    parse.warnings.push_back(kSeedWithoutRoughness);
  }
  return parse;
}
