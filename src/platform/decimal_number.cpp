#include "platform/decimal_number.h"

#include <fast_float/fast_float.h>

#include <cmath>
#include <cstdint>
#include <system_error>

#include "platform/failure.h"

namespace {

bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}

// The parts of a token that matched the syntax.
struct DecimalParts {
  bool negative = false;
  std::string_view number;  // the token without a leading "+"
  std::string_view integer_digits;
  std::string_view fraction_digits;
  std::string_view exponent_digits;
};

[[noreturn]] void Reject() {
  throw Failure(kMsgInvalidNumber);
}

std::string_view TakeDigits(std::string_view& rest) {
  std::size_t n = 0;
  while (n < rest.size() && IsDigit(rest[n])) ++n;
  const std::string_view digits = rest.substr(0, n);
  rest.remove_prefix(n);
  return digits;
}

DecimalParts Split(std::string_view token) {
  DecimalParts parts;
  std::string_view rest = token;
  if (!rest.empty() && (rest[0] == '+' || rest[0] == '-')) {
    parts.negative = rest[0] == '-';
    if (rest[0] == '+') token.remove_prefix(1);
    rest.remove_prefix(1);
    if (rest.empty()) Reject();  // a sign alone is not a number
  }
  parts.number = token;
  parts.integer_digits = TakeDigits(rest);
  if (!rest.empty() && rest[0] == '.') {
    rest.remove_prefix(1);
    parts.fraction_digits = TakeDigits(rest);
  }
  if (!rest.empty() && (rest[0] == 'e' || rest[0] == 'E')) {
    rest.remove_prefix(1);
    if (!rest.empty() && (rest[0] == '+' || rest[0] == '-')) rest.remove_prefix(1);
    parts.exponent_digits = TakeDigits(rest);
    if (parts.exponent_digits.empty()) Reject();
  }
  if (!rest.empty()) Reject();
  return parts;
}

// The correctly rounded value of the number at the start of [first, last), by fast_float, the
// same on every platform (not every standard library has a floating-point std::from_chars).
// A value beyond the largest double is reported as out of range, not as infinity; one below
// the smallest subnormal is zero.
fast_float::from_chars_result ReadNumber(const char* first, const char* last, double& value) {
  double read = 0.0;
  fast_float::from_chars_result result =
      fast_float::from_chars(first, last, read, fast_float::chars_format::general);
  if (result.ec != std::errc{}) return result;
  if (std::isinf(read)) {
    result.ec = std::errc::result_out_of_range;
    return result;
  }
  value = read;
  return result;
}

// Reads the number at the start of text with ReadNumber where that reads it as the wave
// files' syntax does: after an optional sign, a digit or a point and a digit must follow (so
// no second sign, no words, no bare point). Returns where the number ends, or nullptr where
// ReadNumber is not to be asked or fails.
const char* QuickParse(std::string_view text, double& value) {
  const std::size_t first = !text.empty() && (text[0] == '+' || text[0] == '-') ? 1 : 0;
  if (text.size() <= first) return nullptr;
  const char lead = text[first];
  const bool digit_follows =
      IsDigit(lead) || (lead == '.' && text.size() > first + 1 && IsDigit(text[first + 1]));
  if (!digit_follows) return nullptr;
  const char* const begin = text.data() + (text[0] == '+' ? 1 : 0);  // it takes no plus sign
  const char* const last = text.data() + text.size();
  const auto [end, error] = ReadNumber(begin, last, value);
  return error == std::errc{} ? end : nullptr;
}

}  // namespace

std::size_t TryConvertLeadingToken(std::string_view text, std::size_t max_length, double& value) {
  const char* const end = QuickParse(text, value);
  // A number that reaches the end of text may go on beyond it.
  if (end == nullptr || end == text.data() + text.size()) return 0;
  const auto length = static_cast<std::size_t>(end - text.data());
  if (length > max_length || static_cast<unsigned char>(*end) > 0x20) return 0;
  return length;
}

double ConvertDecimalToken(std::string_view token) {
  double value = 0.0;
  if (QuickParse(token, value) == token.data() + token.size()) return value;

  const DecimalParts parts = Split(token);
  const bool has_mantissa = !parts.integer_digits.empty() || !parts.fraction_digits.empty();
  const double zero = parts.negative ? -0.0 : 0.0;
  if (!has_mantissa) return zero;

  const char* first = parts.number.data();
  const char* last = first + parts.number.size();
  const auto [end, error] = ReadNumber(first, last, value);
  if (error == std::errc::result_out_of_range) throw Failure(kMsgFloatOverflow);
  if (error != std::errc{} || end != last) Reject();
  return value;
}
