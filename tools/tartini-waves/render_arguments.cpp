#include "render_arguments.h"

#include <algorithm>
#include <cctype>
#include <set>
#include <string_view>

namespace {

// A whole number of decimal digits from low to high.
bool ParseBoundedNumber(std::string_view digits, int low, int high, int& value) {
  if (digits.empty() || digits.size() > 9) return false;
  int number = 0;
  for (const char c : digits) {
    if (c < '0' || c > '9') return false;
    number = number * 10 + (c - '0');
  }
  if (number < low || number > high) return false;
  value = number;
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

bool TakesValue(std::string_view option) {
  return option == "--dir" || option == "--size" || option == "--interval" || option == "-o";
}

// Applies one option with its value; returns the error, or "" when it was fine.
std::string ApplyOption(std::string_view option, const std::string& value, RenderRequest& request) {
  if (option == "--dir") {
    request.dir = value;
  } else if (option == "--size") {
    if (!ParseSize(value, request.width, request.height)) {
      return "--size must be WxH with each side from 1 to " +
             std::to_string(RenderRequest::kMaxSide) + ", not '" + value + "'";
    }
  } else if (option == "--interval") {
    if (!ParseBoundedNumber(value, 5, 1000, request.interval_ms)) {
      return "--interval must be a whole number of milliseconds from 5 to 1000, not '" + value +
             "'";
    }
  } else if (option == "-o") {
    if (!FormatOf(value, request.format)) {
      return "the picture file must end in .png, .ppm or .gif: '" + value + "'";
    }
    request.output = value;
  }
  return "";
}

}  // namespace

RenderRequestParse ParseRenderArguments(const std::vector<std::string>& args) {
  RenderRequestParse parse;
  RenderRequest& request = parse.request;
  std::vector<std::string> action_words;
  std::set<std::string_view> seen;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& word = args[i];
    if (word == "--help" || word == "-h") {
      request.help = true;
      return parse;
    }
    if (TakesValue(word)) {
      if (!seen.insert(word).second) {
        parse.error = word + " may be given only once";
        return parse;
      }
      if (i + 1 == args.size()) {
        parse.error = word + " needs a value";
        return parse;
      }
      parse.error = ApplyOption(word, args[++i], request);
      if (!parse.error.empty()) return parse;
    } else if (word.size() > 1 && word[0] == '-') {
      parse.error = "unknown option '" + word + "'";
      return parse;
    } else {
      action_words.push_back(word);
    }
  }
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
  return parse;
}
