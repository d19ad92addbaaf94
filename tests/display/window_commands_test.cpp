#include "display/window_commands.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/failure.h"
#include "platform/integer_text.h"

namespace {

// The interval is the integer the text gives, limited to the timer's range; what is no integer
// fails with the conversion's text and sets nothing.
TEST(TimerInterval, IsTheTextsIntegerLimitedToTheTimersRange) {
  const struct {
    std::string text;
    int interval;
  } cases[] = {
      {"250", 250}, {"5", 5},    {"4", 5},     {"1000", 1000},  {"5000", 1000},
      {"-3", 5},    {"$10", 16}, {" +42", 42}, {"0x3E8", 1000}, {"$FFFFFFFF", 5},
  };
  for (const auto& c : cases) EXPECT_EQ(TimerIntervalFromText(c.text), c.interval) << c.text;

  for (const std::string bad : {"", "abc", "100 ", "2.5", "99999999999"}) {
    try {
      TimerIntervalFromText(bad);
      ADD_FAILURE() << "'" << bad << "' gave an interval";
    } catch (const Failure& failure) {
      EXPECT_EQ(failure.what(), NotAnIntegerMessage(bad));
    }
  }
}

}  // namespace
