// The generate command's options: words cut from the input, one per line. Whatever the words,
// the parse ends in options or in a reason. Accepted options must be settings the generator
// can compute, within the ranges where the model is well conditioned, and writing them back as
// words must give the same options again.
#include <charconv>
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "fuzz_support.h"
#include "generate_options.h"

using namespace tartini::cochlea;

namespace {

std::string Shortest(double value) {
  char text[64];
  const auto [end, error] = std::to_chars(text, text + sizeof(text), value);
  Require(error == std::errc{}, "to_chars failed");
  return {text, end};
}

std::vector<std::string> AsWords(const GenerateOptions& options) {
  const GenerationSettings& settings = options.settings;
  std::vector<std::string> words = {"--f1",        Shortest(settings.f1_hz),
                                    "--ratio",     Shortest(settings.ratio),
                                    "--damping",   Shortest(settings.damping),
                                    "--roughness", Shortest(settings.roughness_percent),
                                    "--seed",      std::to_string(settings.seed),
                                    "-o",          options.output_dir};
  if (settings.raw) words.push_back("--raw");
  if (options.force) words.push_back("--force");
  if (options.json) words.push_back("--json");
  return words;
}

bool InRange(double value, const ModelOptionRange& range) {
  return value >= range.low && value <= range.high;
}

bool SameBits(double a, double b) {
  return std::memcmp(&a, &b, sizeof(double)) == 0;
}

bool SameOptions(const GenerateOptions& a, const GenerateOptions& b) {
  const GenerationSettings& s = a.settings;
  const GenerationSettings& t = b.settings;
  return SameBits(s.f1_hz, t.f1_hz) && SameBits(s.ratio, t.ratio) &&
         SameBits(s.damping, t.damping) && SameBits(s.roughness_percent, t.roughness_percent) &&
         s.seed == t.seed && s.raw == t.raw && a.output_dir == b.output_dir && a.force == b.force &&
         a.json == b.json && a.help == b.help;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const GenerateParse parse = ParseGenerateOptions(LinesAsWords(AsText(data, size)));
  if (!parse.error.empty() || parse.options.help) return 0;

  const GenerateOptions& options = parse.options;
  const GenerationSettings& settings = options.settings;
  Require(std::isfinite(settings.f1_hz) && std::isfinite(settings.ratio) &&
              std::isfinite(settings.damping) && std::isfinite(settings.roughness_percent),
          "accepted a setting that is not a finite number");
  Require(CheckSettings(settings).empty(), "accepted settings the generator refuses");
  Require(InRange(settings.f1_hz, kF1Range) && InRange(settings.ratio, kRatioRange) &&
              InRange(settings.damping, kDampingRange) &&
              InRange(settings.roughness_percent, kRoughnessRange),
          "accepted a setting outside its range");
  Require(!options.output_dir.empty(), "accepted an empty output folder");

  const GenerateParse again = ParseGenerateOptions(AsWords(options));
  Require(again.error.empty(), "the accepted options written back are refused: " + again.error);
  Require(SameOptions(again.options, options), "the accepted options written back read otherwise");
  return 0;
}
