#include "sweep_options.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>
#include <utility>

#include "cochlea/number_text.h"
#include "model_options.h"
#include "option_table.h"

namespace cochlea = tartini::cochlea;

namespace {

// The words as given; which of --ratio and --f2 is a range decides the kind of sweep.
struct SweepWords {
  std::string ratio;
  std::string f2;
  std::string per_octave;
  std::string l1;
  std::string l2;
  std::string l1_rule;
  std::string tuning;
  std::string level;
  std::string from;
  std::string to;
  cochlea::GenerationSettings model;
  cochlea::LevelSettings level_settings;
  bool json = false;
};

// Keeps the value to read once all options are known; an empty one would read as not given.
ApplyOption Text(std::string_view option, std::string& target) {
  return [option, &target](const std::string& value) {
    if (value.empty()) return std::string(option) + " needs a value";
    target = value;
    return std::string();
  };
}

auto SweepOptionTable(SweepWords& words) {
  cochlea::GenerationSettings& model = words.model;
  return std::to_array<OptionEntry>({
      {"--model", "", true, ModelKindOption(words.level_settings.model)},
      {"--l1", "", true, Text("--l1", words.l1)},
      {"--l2", "", true, Text("--l2", words.l2)},
      {"--l1-rule", "", true, Text("--l1-rule", words.l1_rule)},
      {"--ohc-loss", "", true, OhcLossOption(words.level_settings.loss)},
      {"--tuning", "", true, Text("--tuning", words.tuning)},
      {"--level", "", true, Text("--level", words.level)},
      {"--from", "", true, Text("--from", words.from)},
      {"--to", "", true, Text("--to", words.to)},
      {"--ratio", "", true, Text("--ratio", words.ratio)},
      {"--f2", "", true, Text("--f2", words.f2)},
      {"--per-octave", "", true, Text("--per-octave", words.per_octave)},
      {"--damping", "", true, ModelNumber(kDampingRange, model.damping)},
      {"--roughness", "", true, ModelNumber(kRoughnessRange, model.roughness_percent)},
      {"--seed", "", true, SeedNumber(model.seed)},
      {"--json", "", false, Flag(words.json)},
  });
}

bool IsRange(const std::string& value) {
  return value.find(':') != std::string::npos;
}

// The fixed f2 of a ratio sweep, if given, or the error; the points say whether it suits.
std::string FixedF2(const std::string& value, double& target) {
  if (value.empty()) return std::string();
  const std::optional<double> number = ParseFiniteNumber(value);
  if (!number || !(*number > 0.0)) return "--f2 needs a number above 0, not " + Quoted(value);
  target = *number;
  return std::string();
}

cochlea::SweepPlan RatioPlan(const SweepWords& words) {
  const std::optional<std::vector<double>> range = RangeNumbers(words.ratio, 3);
  if (!range) return {{}, "--ratio needs FROM:TO:STEP, three numbers, not " + Quoted(words.ratio)};
  if (!words.per_octave.empty()) {
    return {{}, "--per-octave belongs to a sweep over --f2 FROM:TO, not over --ratio"};
  }
  cochlea::RatioSweep sweep{.from = (*range)[0], .to = (*range)[1], .step = (*range)[2]};
  const std::string error = FixedF2(words.f2, sweep.f2_hz);
  if (!error.empty()) return {{}, error};
  return cochlea::PlanRatioSweep(sweep, words.model);
}

cochlea::SweepPlan F2Plan(const SweepWords& words) {
  const std::optional<std::vector<double>> range = RangeNumbers(words.f2, 2);
  if (!range) return {{}, "--f2 needs FROM:TO in Hz, two numbers, not " + Quoted(words.f2)};
  if (words.per_octave.empty()) return {{}, "--f2 FROM:TO needs --per-octave N"};
  const std::optional<std::uint64_t> per_octave = ParseWholeNumber(words.per_octave);
  if (!per_octave || *per_octave < 1 || *per_octave > cochlea::kMaxSweepPoints) {
    return {{},
            "--per-octave needs a whole number from 1 to " +
                std::to_string(cochlea::kMaxSweepPoints) + ", not " + Quoted(words.per_octave)};
  }
  cochlea::F2Sweep sweep{
      .from_hz = (*range)[0], .to_hz = (*range)[1], .per_octave = static_cast<int>(*per_octave)};
  const std::string error =
      words.ratio.empty() ? std::string() : ModelNumber(kRatioRange, sweep.ratio)(words.ratio);
  if (!error.empty()) return {{}, error};
  return cochlea::PlanF2Sweep(sweep, words.model);
}

cochlea::SweepPlan Plan(const SweepWords& words) {
  const bool ratio_range = IsRange(words.ratio);
  const bool f2_range = IsRange(words.f2);
  if (ratio_range && f2_range) return {{}, "sweep over --ratio or over --f2, not both"};
  if (ratio_range) return RatioPlan(words);
  if (f2_range) return F2Plan(words);
  return {{}, "give the range to sweep: --ratio FROM:TO:STEP, or --f2 FROM:TO with --per-octave N"};
}

// A number typed for the option, or the error.
std::string NumberOf(std::string_view option, const std::string& value, double& target) {
  const std::optional<double> number = ParseFiniteNumber(value);
  if (!number) return std::string(option) + " needs a number, not " + Quoted(value);
  target = *number;
  return std::string();
}

// A frequency typed for the option, or the error. 0 Hz is a value too, and no frequency the
// model can take: the tuning curve's open ends are those not given.
std::string Frequency(std::string_view option, const std::string& value, double& target) {
  const std::string error = NumberOf(option, value, target);
  if (!error.empty() || target > 0.0) return error;
  return std::string(option) + " needs a frequency above 0 Hz, not " + Quoted(value);
}

// The place of a tuning curve, by its characteristic frequency, or the error.
std::string PlaceOf(const std::string& value, double& target) {
  const std::string error = NumberOf("--tuning", value, target);
  if (!error.empty() || cochlea::kTuningPlaceRange.Contains(target)) return error;
  return "--tuning needs the characteristic frequency of a place from " +
         cochlea::RangeText(cochlea::kTuningPlaceRange) + " Hz, not " + Quoted(value);
}

// The first of the options given that the kind of sweep does not take, or "".
std::string Refused(const std::vector<std::pair<std::string_view, const std::string*>>& options,
                    std::string_view kind) {
  for (const auto& [option, value] : options) {
    if (!value->empty()) return std::string(option) + " does not belong to " + std::string(kind);
  }
  return std::string();
}

std::string PlanTuningWords(const SweepWords& words, cochlea::TuningPlan& plan) {
  std::string error = Refused({{"--ratio", &words.ratio},
                               {"--f2", &words.f2},
                               {"--l1", &words.l1},
                               {"--l2", &words.l2},
                               {"--l1-rule", &words.l1_rule}},
                              "a tuning curve (--tuning)");
  if (!error.empty()) return error;
  if (words.level.empty()) return "--tuning PLACE_HZ needs --level DB";
  cochlea::TuningSweep sweep;
  error = PlaceOf(words.tuning, sweep.place_hz);
  if (error.empty()) error = ReadLevel("--level", words.level, sweep.level_db_spl);
  if (error.empty() && !words.from.empty()) error = Frequency("--from", words.from, sweep.from_hz);
  if (error.empty() && !words.to.empty()) error = Frequency("--to", words.to, sweep.to_hz);
  if (!error.empty()) return error;
  if (!words.per_octave.empty()) {
    const std::optional<std::uint64_t> per_octave = ParseWholeNumber(words.per_octave);
    if (!per_octave || *per_octave < 1 || *per_octave > cochlea::kMaxSweepPoints) {
      return "--per-octave needs a whole number from 1 to " +
             std::to_string(cochlea::kMaxSweepPoints) + ", not " + Quoted(words.per_octave);
    }
    sweep.per_octave = static_cast<int>(*per_octave);
  }
  plan = cochlea::PlanTuning(sweep);
  return plan.error;
}

std::string PlanIoWords(const SweepWords& words, std::vector<cochlea::LevelledPoint>& points) {
  std::string error = Refused({{"--per-octave", &words.per_octave},
                               {"--level", &words.level},
                               {"--from", &words.from},
                               {"--to", &words.to}},
                              "an I/O function (--l2 FROM:TO:STEP)");
  if (!error.empty()) return error;
  if (IsRange(words.ratio) || IsRange(words.f2)) {
    return "an I/O function (--l2 FROM:TO:STEP) is computed at one --f2 and one --ratio";
  }
  const std::optional<std::vector<double>> range = RangeNumbers(words.l2, 3);
  if (!range) return "--l2 needs FROM:TO:STEP in dB SPL, three numbers, not " + Quoted(words.l2);
  cochlea::IoSweep sweep;
  sweep.from_db = (*range)[0];
  sweep.to_db = (*range)[1];
  sweep.step_db = (*range)[2];
  if (!words.f2.empty()) error = FixedF2(words.f2, sweep.f2_hz);
  if (error.empty() && !words.ratio.empty()) {
    error = ModelNumber(kRatioRange, sweep.ratio)(words.ratio);
  }
  if (!error.empty()) return error;
  if (!words.l1.empty() && !words.l1_rule.empty()) return "give --l1 DB or --l1-rule, not both";
  if (!words.l1_rule.empty() && words.l1_rule != "scissors") {
    return "--l1-rule knows scissors (L1 = " + cochlea::MessageNumber(cochlea::kScissorsSlope) +
           " L2 + " + cochlea::MessageNumber(cochlea::kScissorsOffsetDb) + " dB), not " +
           Quoted(words.l1_rule);
  }
  if (!words.l1.empty()) {
    double l1 = 0.0;
    error = ReadLevel("--l1", words.l1, l1);
    if (!error.empty()) return error;
    sweep.l1_db_spl = l1;
  }
  cochlea::LevelledPlan plan = cochlea::PlanIoSweep(sweep, words.model);
  points = std::move(plan.points);
  return plan.error;
}

// The levels of a ratio or f2 sweep, if any are given.
std::string LevelsOf(const SweepWords& words, std::optional<cochlea::StimulusLevels>& levels) {
  if (!words.l1_rule.empty()) return "--l1-rule belongs to an I/O function (--l2 FROM:TO:STEP)";
  if (words.l1.empty() && words.l2.empty()) return std::string();
  cochlea::StimulusLevels given;
  std::string error;
  if (!words.l1.empty()) error = ReadLevel("--l1", words.l1, given.l1_db_spl);
  if (error.empty() && !words.l2.empty()) error = ReadLevel("--l2", words.l2, given.l2_db_spl);
  if (error.empty()) levels = given;
  return error;
}

std::string PlanWords(SweepWords& words, SweepParse& parse) {
  parse.level_settings = words.level_settings;
  if (!words.tuning.empty()) {
    parse.kind = SweepKind::kTuning;
    return PlanTuningWords(words, parse.tuning);
  }
  if (IsRange(words.l2)) {
    parse.kind = SweepKind::kInputOutput;
    parse.level_settings.levels = cochlea::StimulusLevels{};
    return PlanIoWords(words, parse.levelled_points);
  }
  std::string error =
      Refused({{"--level", &words.level}, {"--from", &words.from}, {"--to", &words.to}},
              "a sweep over --ratio or --f2");
  if (error.empty()) error = LevelsOf(words, parse.level_settings.levels);
  if (!error.empty()) return error;
  cochlea::SweepPlan plan = Plan(words);
  parse.points = std::move(plan.points);
  return plan.error;
}

}  // namespace

SweepParse ParseSweepOptions(const std::vector<std::string>& args) {
  SweepParse parse;
  SweepWords words;
  const auto table = SweepOptionTable(words);
  const OptionParse given = ParseOptions(args, {table, RefuseOperand, kUnknownOptionOrArgument});
  parse.help = given.help;
  parse.error = given.error;
  if (parse.help || !parse.error.empty()) return parse;

  parse.model = words.model;
  parse.json = words.json;
  parse.error = PlanWords(words, parse);
  if (parse.error.empty()) parse.error = cochlea::CheckLevelSettings(parse.level_settings);
  if (WasGiven(given, "--seed") && words.model.roughness_percent == 0.0) {
    parse.warnings.push_back(kSeedWithoutRoughness);
  }
  return parse;
}
