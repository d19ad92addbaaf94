#include "render_actions.h"

#include <array>
#include <limits>
#include <string_view>

#include "display/view_table.h"

namespace {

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

// " f1 f2 ...": the words of the views, each after a blank.
std::string ViewWords() {
  std::string words;
  for (const ViewRecord& view : kViewTable) words = words + ' ' + view.word;
  return words;
}

enum class WordKind { kAction, kUnknown, kBadTickCount };

WordKind ParseAction(std::string_view word, RenderAction& action) {
  for (const ViewRecord& view : kViewTable) {
    if (word == view.word) {
      action = {RenderActionKind::kView, view.mode, 0};
      return WordKind::kAction;
    }
  }
  if (word == "pause") {
    action = {RenderActionKind::kPause, dmNone, 0};
    return WordKind::kAction;
  }
  if (word == "clear") {
    action = {RenderActionKind::kClear, dmNone, 0};
    return WordKind::kAction;
  }
  if (word == kTickWord) {
    action = {RenderActionKind::kTicks, dmNone, 1};
    return WordKind::kAction;
  }
  if (word.starts_with(kTickWord) && word.size() > kTickWord.size() &&
      word[kTickWord.size()] == ':') {
    std::uint64_t count = 0;
    if (!ParseTickCount(word.substr(kTickWord.size() + 1), count)) return WordKind::kBadTickCount;
    action = {RenderActionKind::kTicks, dmNone, count};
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
        list.error =
            "unknown action '" + word + "' (actions:" + ViewWords() + " tick tick:N pause clear)";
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
