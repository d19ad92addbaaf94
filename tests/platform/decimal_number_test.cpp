#include "platform/decimal_number.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <string>

#include "platform/failure.h"
#include "support/bits_of.h"

namespace {

struct GoodToken {
  const char* token;
  double value;
};

// Values compare by bit pattern, so that -0 differs from +0 and the last bit counts.
void ExpectSameBits(double expected, double actual, const char* token) {
  EXPECT_EQ(BitsOf(expected), BitsOf(actual))
      << token << " read as " << actual << ", expected " << expected;
}

TEST(DecimalToken, AcceptsTheNumberSyntaxWithExactValues) {
  const GoodToken cases[] = {
      {"0", 0.0},
      {"42", 42.0},
      {"-7E+2", -700.0},
      {"+.25", 0.25},
      {"1.5", 1.5},
      {"1.", 1.0},
      {"-3.e1", -30.0},
      {"007", 7.0},
      {"2e-3", 0.002},
      {"0.1", 0.1},
      // No mantissa digit: the value is zero, with its sign.
      {".", 0.0},
      {"-.", -0.0},
      {"e5", 0.0},
      {"-E-7", -0.0},
      {".e12", 0.0},
      // A minus before a zero value gives negative zero.
      {"-0", -0.0},
      {"-0.000e99999", -0.0},
      // Correct rounding where a naive digit loop goes wrong.
      {"2.2250738585072011e-308", 2.2250738585072009e-308},
      {"9007199254740993", 9007199254740992.0},
      {"1.7976931348623157e308", std::numeric_limits<double>::max()},
      {"0.1000000000000000055511151231257827021181583404541015625", 0.1},
      // Underflow is quiet: subnormal or zero.
      {"4.9e-324", std::numeric_limits<double>::denorm_min()},
      {"1e-400", 0.0},
      {"-1e-400", -0.0},
      {"0.0000000001e-320", 0.0},
  };
  for (const GoodToken& c : cases) ExpectSameBits(c.value, ConvertDecimalToken(c.token), c.token);
}

TEST(DecimalToken, RejectsWhatTheSyntaxDoesNotAllow) {
  const struct {
    const char* token;
    const char* message;
  } cases[] = {
      {"+", kMsgInvalidNumber},
      {"-", kMsgInvalidNumber},
      {"1,5", kMsgInvalidNumber},
      {"1.5m/s", kMsgInvalidNumber},
      {"1.2.3", kMsgInvalidNumber},
      {"1e", kMsgInvalidNumber},
      {"1e+", kMsgInvalidNumber},
      {"0x1A", kMsgInvalidNumber},
      {"inf", kMsgInvalidNumber},
      {"nan", kMsgInvalidNumber},
      {"1_000", kMsgInvalidNumber},
      {"--1", kMsgInvalidNumber},
      {"+-1", kMsgInvalidNumber},
      {"1e5.0", kMsgInvalidNumber},
      {"\xC3\xA9", kMsgInvalidNumber},
      {"1d5", kMsgInvalidNumber},
      {"1e400", kMsgFloatOverflow},
      {"-1e400", kMsgFloatOverflow},
      {"1.7976931348623159e308", kMsgFloatOverflow},
      {"0.00001e99999999999999999999", kMsgFloatOverflow},
  };
  for (const auto& c : cases) {
    try {
      const double value = ConvertDecimalToken(c.token);
      ADD_FAILURE() << c.token << " was accepted as " << value;
    } catch (const Failure& failure) {
      EXPECT_STREQ(c.message, failure.what()) << c.token;
    }
  }
}

}  // namespace
