#include "measure_options.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

#include "cochlea/number_text.h"
#include "model_options.h"
#include "option_table.h"

namespace cochlea = tartini::cochlea;
namespace probe = tartini::probe;

namespace {

// Reads --f2 HZ,HZ,...: each a number above 0; the core checks the rest.
ApplyOption F2List(std::vector<double>& target) {
  return [&target](const std::string& value) {
    std::vector<double> list;
    std::size_t start = 0;
    for (;;) {
      const std::size_t comma = value.find(',', start);
      const std::string word = value.substr(start, comma - start);
      const std::optional<double> number = ParseFiniteNumber(word);
      if (!number || !(*number > 0.0)) {
        return "--f2 needs frequencies in Hz above 0, separated by commas, not " + Quoted(value);
      }
      list.push_back(*number);
      if (comma == std::string::npos) break;
      start = comma + 1;
    }
    if (list.size() > probe::kMaxFrequencies) {
      return "--f2 takes at most " + std::to_string(probe::kMaxFrequencies) + " frequencies, not " +
             std::to_string(list.size());
    }
    target = std::move(list);
    return std::string();
  };
}

ApplyOption NoiseCondition(probe::RecordingCondition& target) {
  return [&target](const std::string& value) {
    const std::optional<probe::RecordingCondition> condition = probe::ConditionNamed(value);
    if (!condition) return "--noise needs " + probe::ConditionNames() + ", not " + Quoted(value);
    target = *condition;
    return std::string();
  };
}

ApplyOption Buffers(std::optional<int>& target) {
  return [&target](const std::string& value) {
    const std::optional<std::uint64_t> buffers = ParseWholeNumber(value);
    if (!buffers || *buffers < 1 || *buffers > static_cast<std::uint64_t>(probe::kMaxBuffers)) {
      return "--buffers needs a whole number from 1 to " + std::to_string(probe::kMaxBuffers) +
             ", not " + Quoted(value);
    }
    target = static_cast<int>(*buffers);
    return std::string();
  };
}

ApplyOption MaxSeconds(std::optional<double>& target) {
  return [&target](const std::string& value) {
    const std::optional<double> seconds = ParseFiniteNumber(value);
    if (!seconds || *seconds < probe::kMinTimeOutSeconds || *seconds > probe::kMaxTimeOutSeconds) {
      return "--max-seconds needs a number of seconds from " +
             cochlea::RangeText({probe::kMinTimeOutSeconds, probe::kMaxTimeOutSeconds}) + ", not " +
             Quoted(value);
    }
    target = *seconds;
    return std::string();
  };
}

ApplyOption NoiseSeed(std::uint64_t& target) {
  return [&target](const std::string& value) {
    const std::optional<std::uint64_t> seed = ParseWholeNumber(value);
    if (!seed) {
      return "--noise-seed needs a whole number from 0 to 18446744073709551615, not " +
             Quoted(value);
    }
    target = *seed;
    return std::string();
  };
}

ApplyOption SpectrumPath(std::string& target) {
  return [&target](const std::string& value) {
    if (value.empty()) return std::string("--spectrum needs a file name");
    target = value;
    return std::string();
  };
}

auto MeasureOptionTable(MeasureParse& parse) {
  probe::MeasurementSettings& s = parse.settings;
  probe::Protocol& protocol = s.protocol;
  return std::to_array<OptionEntry>({
      {"--f2", "", true, F2List(protocol.f2_hz)},
      {"--ratio", "", true, ModelNumber(kRatioRange, protocol.ratio)},
      {"--l1", "", true,
       [&protocol](const std::string& v) { return ReadLevel("--l1", v, protocol.l1_db_spl); }},
      {"--l2", "", true,
       [&protocol](const std::string& v) { return ReadLevel("--l2", v, protocol.l2_db_spl); }},
      {"--model", "", true, ModelKindOption(s.level_settings.model)},
      {"--ohc-loss", "", true, OhcLossOption(s.level_settings.loss)},
      {"--damping", "", true, ModelNumber(kDampingRange, s.ear.damping)},
      {"--roughness", "", true, ModelNumber(kRoughnessRange, s.ear.roughness_percent)},
      {"--seed", "", true, SeedNumber(s.ear.seed)},
      {"--noise", "", true, NoiseCondition(s.recording.condition)},
      {"--buffers", "", true, Buffers(s.recording.duration.fixed_buffers)},
      {"--max-seconds", "", true, MaxSeconds(s.recording.duration.time_out_seconds)},
      {"--noise-seed", "", true, NoiseSeed(s.recording.noise_seed)},
      {"--spectrum", "", true, SpectrumPath(parse.spectrum_path)},
      {"--force", "", false, Flag(parse.force)},
      {"--json", "", false, Flag(parse.json)},
  });
}

}  // namespace

MeasureParse ParseMeasureOptions(const std::vector<std::string>& args) {
  MeasureParse parse;
  parse.settings.level_settings.model = cochlea::ModelKind::kActive;
  const auto table = MeasureOptionTable(parse);
  const OptionParse given = ParseOptions(args, {table, RefuseOperand, kUnknownOptionOrArgument});
  parse.help = given.help;
  parse.error = given.error;
  if (parse.help || !parse.error.empty()) return parse;

  if (WasGiven(given, "--buffers") && WasGiven(given, "--max-seconds")) {
    parse.error = "give --buffers N (no stopping rule) or --max-seconds S (the time-out), not both";
    return parse;
  }
  if (parse.force && parse.spectrum_path.empty()) {
    parse.error = "--force replaces the --spectrum file, and no --spectrum is given";
    return parse;
  }
  parse.settings.recording.spectrum = !parse.spectrum_path.empty();
  parse.error = probe::CheckMeasurement(parse.settings);
  if (WasGiven(given, "--seed") && parse.settings.ear.roughness_percent == 0.0) {
    parse.warnings.push_back(kSeedWithoutRoughness);
  }
  return parse;
}
