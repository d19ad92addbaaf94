#include "render_arguments.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <string_view>

#include "option_table.h"

namespace {

// A whole number from low to high.
bool ParseBoundedNumber(std::string_view digits, int low, int high, int& value) {
  const std::optional<std::uint64_t> number = ParseWholeNumber(digits);
  if (!number || *number < static_cast<std::uint64_t>(low) ||
      *number > static_cast<std::uint64_t>(high)) {
    return false;
  }
  value = static_cast<int>(*number);
  return true;
}

bool ParseSize(std::string_view text, int& width, int& height) {
  const std::size_t cross = text.find_first_of("xX");
  if (cross == std::string_view::npos) return false;
  return ParseBoundedNumber(text.substr(0, cross), 1, RenderRequest::kMaxSide, width) &&
         ParseBoundedNumber(text.substr(cross + 1), 1, RenderRequest::kMaxSide, height);
}

bool EndsWithIgnoringCase(std::string_view text, std::string_view ending) {
  if (text.size() < ending.size()) return false;
  return std::equal(ending.begin(), ending.end(), text.end() - ending.size(), [](char a, char b) {
    return std::tolower(static_cast<unsigned char>(a)) ==
           std::tolower(static_cast<unsigned char>(b));
  });
}

bool FormatOf(std::string_view path, PictureFormat& format) {
  if (EndsWithIgnoringCase(path, ".png")) {
    format = PictureFormat::kPng;
  } else if (EndsWithIgnoringCase(path, ".ppm")) {
    format = PictureFormat::kPpm;
  } else if (EndsWithIgnoringCase(path, ".gif")) {
    format = PictureFormat::kGif;
  } else {
    return false;
  }
  return true;
}

auto RenderOptions(RenderRequest& request) {
  return std::to_array<OptionEntry>({
      {"--dir", "", true,
       [&request](const std::string& value) {
         request.dir = value;
         return std::string();
       }},
      {"--size", "", true,
       [&request](const std::string& value) {
         if (ParseSize(value, request.width, request.height)) return std::string();
         return "--size must be WxH with each side from 1 to " +
                std::to_string(RenderRequest::kMaxSide) + ", not '" + value + "'";
       }},
      {"--interval", "", true,
       [&request](const std::string& value) {
         if (ParseBoundedNumber(value, kMinTimerIntervalMs, kMaxTimerIntervalMs,
                                request.interval_ms)) {
           return std::string();
         }
         return "--interval must be a whole number of milliseconds from " +
                std::to_string(kMinTimerIntervalMs) + " to " + std::to_string(kMaxTimerIntervalMs) +
                ", not '" + value + "'";
       }},
      {"-o", "", true,
       [&request](const std::string& value) {
         if (!FormatOf(value, request.format)) {
           return "the picture file must end in .png, .ppm or .gif: '" + value + "'";
         }
         request.output = value;
         return std::string();
       }},
  });
}

}  // namespace

RenderRequestParse ParseRenderArguments(const std::vector<std::string>& args) {
  RenderRequestParse parse;
  RenderRequest& request = parse.request;
  std::vector<std::string> action_words;
  const auto options = RenderOptions(request);
  const OptionParse words = ParseOptions(args, {options, [&](const std::string& word) {
                                                  action_words.push_back(word);
                                                  return std::string();
                                                }});
  request.help = words.help;
  parse.error = words.error;
  if (request.help || !parse.error.empty()) return parse;
  if (request.output.empty()) {
    parse.error = "the picture file is missing: give -o FILE";
    return parse;
  }
  RenderActionList list = ParseRenderActions(action_words);
  if (!list.error.empty()) {
    parse.error = list.error;
    return parse;
  }
  request.actions = std::move(list.actions);
  // GIF delays are the only use of the interval.
  if (WasGiven(words, "--interval") && request.format != PictureFormat::kGif) {
    parse.warnings.push_back("--interval has no effect on a still picture (only on a .gif)");
  }
  return parse;
}
