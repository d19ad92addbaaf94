// Every command's options: the input's first line names the command (its first byte picks one),
// the lines after it are the words. Whatever the words, each parse ends in options, --help or a
// reason, and an empty word is refused. Options that are accepted must be what the command can use:
// settings within the ranges where the model is well conditioned, points a sweep can compute, a
// file name the command writes. Generate's accepted options, written back as words, must read the
// same again.
#include <charconv>
#include <cmath>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "check_options.h"
#include "cochlea/level_model.h"
#include "cochlea/sweep_plan.h"
#include "fuzz_support.h"
#include "generate_options.h"
#include "listen_options.h"
#include "measure_options.h"
#include "probe/measurement.h"
#include "render_arguments.h"
#include "sweep_options.h"

using namespace tartini::cochlea;

namespace {

std::string Shortest(double value) {
  char text[64];
  const auto [end, error] = std::to_chars(text, text + sizeof(text), value);
  Require(error == std::errc{}, "to_chars failed");
  return {text, end};
}

bool InRange(double value, const ModelOptionRange& range) {
  return value >= range.low && value <= range.high;
}

bool SameBits(double a, double b) {
  return std::memcmp(&a, &b, sizeof(double)) == 0;
}

// The words after an empty one: an empty word stands where no option takes it as its value, so
// every command must refuse it, whatever follows.
std::vector<std::string> AfterAnEmptyWord(const std::vector<std::string>& words) {
  std::vector<std::string> with_empty = {""};
  with_empty.insert(with_empty.end(), words.begin(), words.end());
  return with_empty;
}

void RequireLevelsWithin(const StimulusLevels& levels) {
  for (const double level : {levels.l1_db_spl, levels.l2_db_spl}) {
    Require(level >= kLowestLevelDbSpl && level <= kHighestLevelDbSpl,
            "accepted a level outside its range");
  }
}

void RequireComputable(const GenerationSettings& settings) {
  Require(std::isfinite(settings.f1_hz) && std::isfinite(settings.ratio) &&
              std::isfinite(settings.damping) && std::isfinite(settings.roughness_percent),
          "accepted a setting that is not a finite number");
  Require(CheckSettings(settings).empty(), "accepted settings the generator refuses");
  Require(InRange(settings.f1_hz, kF1Range) && InRange(settings.ratio, kRatioRange) &&
              InRange(settings.damping, kDampingRange) &&
              InRange(settings.roughness_percent, kRoughnessRange),
          "accepted a setting outside its range");
}

void Check(const std::vector<std::string>& words) {
  Require(!ParseCheckOptions(AfterAnEmptyWord(words)).error.empty(), "accepted an empty word");
  const CheckParse parse = ParseCheckOptions(words);
  if (!parse.error.empty() || parse.help) return;
  Require(!parse.dir.empty(), "accepted an empty folder");
}

void Render(const std::vector<std::string>& words) {
  Require(!ParseRenderArguments(AfterAnEmptyWord(words)).error.empty(), "accepted an empty word");
  const RenderRequestParse parse = ParseRenderArguments(words);
  if (!parse.error.empty() || parse.request.help) return;
  const RenderRequest& request = parse.request;
  Require(!request.output.empty(), "accepted no picture file");
  Require(request.width >= 1 && request.width <= RenderRequest::kMaxSide && request.height >= 1 &&
              request.height <= RenderRequest::kMaxSide,
          "accepted a size outside its range");
  Require(request.interval_ms >= kMinTimerIntervalMs && request.interval_ms <= kMaxTimerIntervalMs,
          "accepted an interval outside its range");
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

bool SameOptions(const GenerateOptions& a, const GenerateOptions& b) {
  const GenerationSettings& s = a.settings;
  const GenerationSettings& t = b.settings;
  return SameBits(s.f1_hz, t.f1_hz) && SameBits(s.ratio, t.ratio) &&
         SameBits(s.damping, t.damping) && SameBits(s.roughness_percent, t.roughness_percent) &&
         s.seed == t.seed && s.raw == t.raw && a.output_dir == b.output_dir && a.force == b.force &&
         a.json == b.json && a.help == b.help;
}

void Generate(const std::vector<std::string>& words) {
  Require(!ParseGenerateOptions(AfterAnEmptyWord(words)).error.empty(), "accepted an empty word");
  const GenerateParse parse = ParseGenerateOptions(words);
  if (!parse.error.empty() || parse.options.help) return;

  const GenerateOptions& options = parse.options;
  RequireComputable(options.settings);
  Require(!options.output_dir.empty(), "accepted an empty output folder");
  if (options.level_settings.levels) RequireLevelsWithin(*options.level_settings.levels);

  const GenerateParse again = ParseGenerateOptions(AsWords(options));
  Require(again.error.empty(), "the accepted options written back are refused: " + again.error);
  Require(SameOptions(again.options, options), "the accepted options written back read otherwise");
}

void Sweep(const std::vector<std::string>& words) {
  Require(!ParseSweepOptions(AfterAnEmptyWord(words)).error.empty(), "accepted an empty word");
  const SweepParse parse = ParseSweepOptions(words);
  if (!parse.error.empty() || parse.help) return;

  if (parse.kind == SweepKind::kTuning) {
    Require(!parse.tuning.frequencies_hz.empty(), "accepted a tuning curve without points");
    return;
  }
  std::vector<SweepPoint> points = parse.points;
  for (const LevelledPoint& levelled : parse.levelled_points) {
    RequireLevelsWithin(levelled.levels);
    points.push_back(levelled.point);
  }
  Require(!points.empty() && points.size() <= kMaxSweepPoints,
          "accepted a sweep without points or with too many");
  for (const SweepPoint& point : points) {
    GenerationSettings settings = parse.model;
    settings.f1_hz = point.f1_hz;
    settings.ratio = point.ratio;
    RequireComputable(settings);
  }
}

void Listen(const std::vector<std::string>& words) {
  Require(!ParseListenOptions(AfterAnEmptyWord(words)).error.empty(), "accepted an empty word");
  const ListenParse parse = ParseListenOptions(words);
  if (!parse.error.empty() || parse.help) return;
  Require(parse.output.size() > 4, "accepted a file name without a name before .wav");
  const ToneSignal& signal = parse.signal;
  Require(!signal.frequencies_hz.empty(), "accepted no tone");
  Require(signal.peak * static_cast<double>(signal.frequencies_hz.size()) <= 1.0,
          "accepted a level that clips");
  for (const double f : signal.frequencies_hz) {
    Require(std::isfinite(f) && f > 0.0, "accepted a tone that is no frequency");
  }
}

void Measure(const std::vector<std::string>& words) {
  Require(!ParseMeasureOptions(AfterAnEmptyWord(words)).error.empty(), "accepted an empty word");
  const MeasureParse parse = ParseMeasureOptions(words);
  if (!parse.error.empty() || parse.help) return;
  const tartini::probe::MeasurementSettings& settings = parse.settings;
  Require(tartini::probe::CheckMeasurement(settings).empty(),
          "accepted settings the measurement refuses");
  const auto& duration = settings.recording.duration;
  Require(!(duration.fixed_buffers && duration.time_out_seconds),
          "accepted both a fixed number of buffers and a time-out");
  Require(!parse.force || !parse.spectrum_path.empty(), "accepted --force without a file");
  RequireLevelsWithin({settings.protocol.l1_db_spl, settings.protocol.l2_db_spl});
  for (const double f2_hz : settings.protocol.f2_hz) {
    GenerationSettings ear = settings.ear;
    const tartini::probe::PlacedPrimaries placed =
        tartini::probe::PlacePrimaries(f2_hz, settings.protocol.ratio);
    ear.f1_hz = placed.f1_hz();
    ear.ratio = placed.ratio();
    RequireComputable(ear);
  }
}

using Harness = void (*)(const std::vector<std::string>&);

// The command a first byte picks: the initial of its name, or any other byte modulo six, so
// that every input reaches one.
Harness CommandOf(std::string_view first_line) {
  constexpr std::string_view kInitials = "crgslm";
  constexpr Harness kCommands[] = {Check, Render, Generate, Sweep, Listen, Measure};
  if (first_line.empty()) return kCommands[0];
  const auto byte = static_cast<unsigned char>(first_line.front());
  const std::size_t initial = kInitials.find(static_cast<char>(byte));
  return kCommands[initial != std::string_view::npos ? initial : byte % kInitials.size()];
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::vector<std::string> lines = LinesAsWords(AsText(data, size));
  if (lines.empty()) return 0;
  const Harness command = CommandOf(lines.front());
  lines.erase(lines.begin());
  command(lines);
  return 0;
}
