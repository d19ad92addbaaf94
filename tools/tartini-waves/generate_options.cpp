#include "generate_options.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <optional>

namespace {

std::optional<double> ParseFinite(const std::string& word) {
  double value = 0.0;
  const char* first = word.data();
  const char* last = first + word.size();
  const auto [end, error] = std::from_chars(first, last, value);
  if (error != std::errc{} || end != last || !std::isfinite(value)) return std::nullopt;
  return value;
}

std::optional<std::uint64_t> ParseSeed(const std::string& word) {
  std::uint64_t value = 0;
  const char* first = word.data();
  const char* last = first + word.size();
  const auto [end, error] = std::from_chars(first, last, value);
  if (error != std::errc{} || end != last) return std::nullopt;
  return value;
}

// Walks the words, taking option values as it goes.
class Words {
 public:
  explicit Words(const std::vector<std::string>& args) : args_(args) {}
  bool done() const { return next_ >= args_.size(); }
  const std::string& Take() { return args_[next_++]; }
  // The value after the option just taken, or nothing when the words ran out.
  const std::string* TakeValue() { return done() ? nullptr : &args_[next_++]; }

 private:
  const std::vector<std::string>& args_;
  std::size_t next_ = 0;
};

std::string Quoted(const std::string& word) {
  return "'" + word + "'";
}

}  // namespace

GenerateParse ParseGenerateOptions(const std::vector<std::string>& args) {
  GenerateParse parse;
  GenerateOptions& options = parse.options;
  GenerationSettings& settings = options.settings;
  Words words(args);
  while (!words.done()) {
    const std::string& option = words.Take();
    if (option == "--help" || option == "-h") {
      options.help = true;
      return parse;
    }
    if (option == "--force") {
      options.force = true;
      continue;
    }
    if (option == "--json") {
      options.json = true;
      continue;
    }
    if (option == "--raw") {
      settings.raw = true;
      continue;
    }
    const bool takes_number =
        option == "--f1" || option == "--ratio" || option == "--damping" || option == "--roughness";
    if (option != "-o" && option != "--output" && option != "--seed" && !takes_number) {
      parse.error = "unknown option or argument " + Quoted(option);
      return parse;
    }
    const std::string* value = words.TakeValue();
    if (value == nullptr) {
      parse.error = option + " needs a value";
      return parse;
    }
    if (option == "-o" || option == "--output") {
      if (value->empty()) {
        parse.error = option + " needs a folder";
        return parse;
      }
      options.output_dir = *value;
    } else if (option == "--seed") {
      const std::optional<std::uint64_t> seed = ParseSeed(*value);
      if (!seed) {
        parse.error =
            "--seed needs a whole number from 0 to 18446744073709551615, not " + Quoted(*value);
        return parse;
      }
      settings.seed = *seed;
    } else {
      const std::optional<double> number = ParseFinite(*value);
      if (!number) {
        parse.error = option + " needs a number, not " + Quoted(*value);
        return parse;
      }
      if (option == "--f1") settings.f1_hz = *number;
      if (option == "--ratio") settings.ratio = *number;
      if (option == "--damping") settings.damping = *number;
      if (option == "--roughness") settings.roughness_percent = *number;
    }
  }
  parse.error = CheckSettings(settings);
  return parse;
}
