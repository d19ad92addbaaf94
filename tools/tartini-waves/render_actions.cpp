#include "render_actions.h"

#include <array>
#include <limits>
#include <string_view>

#include "wave/wave_state.h"

namespace {

struct ViewWord {
  std::string_view word;
  int view;
};

constexpr std::array<ViewWord, 6> kViewWords = {{
    {"f1", dmWave1},
    {"f2", dmWave2},
    {"sum", dmSum},
    {"sum3", dmSumCube},
    {"source", dmSource},
    {"dp", dmDP},
}};

constexpr std::string_view kTickWord = "tick";

// A count of one or more decimal digits that fits 64 bits and is not zero.
bool ParseTickCount(std::string_view digits, std::uint64_t& count) {
  if (digits.empty()) return false;
  constexpr std::uint64_t kMax = std::numeric_limits<std::uint64_t>::max();
  count = 0;
  for (const char c : digits) {
    if (c < '0' || c > '9') return false;
    const std::uint64_t digit = static_cast<std::uint64_t>(c - '0');
    if (count > (kMax - digit) / 10) return false;
    count = count * 10 + digit;
  }
  return count > 0;
}

enum class WordKind { kAction, kUnknown, kBadTickCount };

WordKind ParseAction(std::string_view word, RenderAction& action) {
  for (const ViewWord& view : kViewWords) {
    if (word == view.word) {
      action = {RenderActionKind::kView, view.view, 0};
      return WordKind::kAction;
    }
  }
  if (word == "pause") {
    action = {RenderActionKind::kPause, 0, 0};
    return WordKind::kAction;
  }
  if (word == "clear") {
    action = {RenderActionKind::kClear, 0, 0};
    return WordKind::kAction;
  }
  if (word == kTickWord) {
    action = {RenderActionKind::kTicks, 0, 1};
    return WordKind::kAction;
  }
  if (word.starts_with(kTickWord) && word.size() > kTickWord.size() &&
      word[kTickWord.size()] == ':') {
    std::uint64_t count = 0;
    if (!ParseTickCount(word.substr(kTickWord.size() + 1), count)) return WordKind::kBadTickCount;
    action = {RenderActionKind::kTicks, 0, count};
    return WordKind::kAction;
  }
  return WordKind::kUnknown;
}

}  // namespace

RenderActionList ParseRenderActions(const std::vector<std::string>& words) {
  RenderActionList list;
  list.actions.reserve(words.size());
  for (const std::string& word : words) {
    RenderAction action;
    switch (ParseAction(word, action)) {
      case WordKind::kAction:
        list.actions.push_back(action);
        continue;
      case WordKind::kUnknown:
        list.error = "unknown action '" + word +
                     "' (actions: f1 f2 sum sum3 source dp tick tick:N pause clear)";
        break;
      case WordKind::kBadTickCount:
        list.error = "bad action '" + word + "': N in tick:N must be a whole number from 1 to " +
                     std::to_string(std::numeric_limits<std::uint64_t>::max());
        break;
    }
    list.actions.clear();
    return list;
  }
  return list;
}
