#include "platform/decimal_number.h"

#include <charconv>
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
  bool exponent_negative = false;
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
    if (!rest.empty() && (rest[0] == '+' || rest[0] == '-')) {
      parts.exponent_negative = rest[0] == '-';
      rest.remove_prefix(1);
    }
    parts.exponent_digits = TakeDigits(rest);
    if (parts.exponent_digits.empty()) Reject();
  }
  if (!rest.empty()) Reject();
  return parts;
}

// True when the value is at least 1 in magnitude, so that a result out of range is an overflow
// rather than an underflow. Only called for values out of range, so the sign of the power of
// ten of the leading digit decides.
bool IsLarge(const DecimalParts& parts) {
  std::int64_t leading_power = 0;  // power of ten of the first non-zero mantissa digit
  const std::size_t first_nonzero = parts.integer_digits.find_first_not_of('0');
  if (first_nonzero != std::string_view::npos) {
    leading_power = static_cast<std::int64_t>(parts.integer_digits.size() - first_nonzero - 1);
  } else {
    const std::size_t in_fraction = parts.fraction_digits.find_first_not_of('0');
    if (in_fraction == std::string_view::npos) return false;
    leading_power = -static_cast<std::int64_t>(in_fraction) - 1;
  }
  // A token is at most 64 bytes, so the exponent saturates long before it could overflow.
  std::int64_t exponent = 0;
  for (const char digit : parts.exponent_digits) {
    exponent = exponent * 10 + (digit - '0');
    if (exponent > 100000) break;
  }
  if (parts.exponent_negative) exponent = -exponent;
  return leading_power + exponent >= 0;
}

// Reads the number at the start of text with std::from_chars where that reads it as the wave
// files' syntax does: after an optional sign, a digit or a point and a digit must follow (so
// no second sign, no words, no bare point). Returns where the number ends, or nullptr where
// std::from_chars is not to be asked or fails.
const char* QuickParse(std::string_view text, double& value) {
  const std::size_t first = !text.empty() && (text[0] == '+' || text[0] == '-') ? 1 : 0;
  if (text.size() <= first) return nullptr;
  const char lead = text[first];
  const bool digit_follows =
      IsDigit(lead) || (lead == '.' && text.size() > first + 1 && IsDigit(text[first + 1]));
  if (!digit_follows) return nullptr;
  const char* const begin = text.data() + (text[0] == '+' ? 1 : 0);  // it takes no plus sign
  const char* const last = text.data() + text.size();
  const auto [end, error] = std::from_chars(begin, last, value, std::chars_format::general);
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
  const auto [end, error] = std::from_chars(first, last, value, std::chars_format::general);
  if (error == std::errc::result_out_of_range) {
    if (IsLarge(parts)) throw Failure(kMsgFloatOverflow);
    return zero;
  }
  if (error != std::errc{} || end != last) Reject();
  return value;
}
