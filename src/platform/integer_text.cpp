#include "platform/integer_text.h"

#include <string_view>

#include "platform/failure.h"

namespace {

int HexDigitValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

bool IsDecimalDigit(char c) {
  return c >= '0' && c <= '9';
}

// Strips a hexadecimal prefix; false when there is none.
bool TakeHexPrefix(std::string_view& rest) {
  if (rest.starts_with("0x") || rest.starts_with("0X")) {
    rest.remove_prefix(2);
    return true;
  }
  if (rest.starts_with('$') || rest.starts_with('x') || rest.starts_with('X')) {
    rest.remove_prefix(1);
    return true;
  }
  return false;
}

bool ParseHex(std::string_view digits, std::int32_t& value) {
  if (digits.empty()) return false;
  std::uint32_t bits = 0;
  int significant = 0;
  for (const char c : digits) {
    const int digit = HexDigitValue(c);
    if (digit < 0) return false;
    if (significant > 0 || digit != 0) ++significant;
    if (significant > 8) return false;
    bits = (bits << 4) | static_cast<std::uint32_t>(digit);
  }
  value = static_cast<std::int32_t>(bits);
  return true;
}

bool ParseDecimal(std::string_view rest, std::int32_t& value) {
  bool negative = false;
  if (rest.starts_with('+') || rest.starts_with('-')) {
    negative = rest[0] == '-';
    rest.remove_prefix(1);
  }
  if (rest.empty()) return false;
  // Accumulate the magnitude in 64 bits; stop as soon as it leaves the 32-bit range.
  const std::int64_t limit = negative ? 2147483648LL : 2147483647LL;
  std::int64_t magnitude = 0;
  for (const char c : rest) {
    if (!IsDecimalDigit(c)) return false;
    magnitude = magnitude * 10 + (c - '0');
    if (magnitude > limit) return false;
  }
  value = static_cast<std::int32_t>(negative ? -magnitude : magnitude);
  return true;
}

}  // namespace

std::string NotAnIntegerMessage(const std::string& text) {
  return "'" + text + "' ist kein gültiger Integerwert";
}

std::int32_t ConvertToInteger(const std::string& text) {
  std::string_view rest = text;
  while (rest.starts_with(' ')) rest.remove_prefix(1);
  std::int32_t value = 0;
  const bool ok = TakeHexPrefix(rest) ? ParseHex(rest, value) : ParseDecimal(rest, value);
  if (!ok) throw Failure(NotAnIntegerMessage(text));
  return value;
}
