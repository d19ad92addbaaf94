// The integer conversion of the Timer dialog on arbitrary text. It either returns a value or
// fails with the conversion error that quotes the text exactly; and whatever it decides must
// agree with an independent reading of the accepted forms through std::from_chars.
#include <charconv>
#include <cstring>
#include <optional>
#include <string>

#include "fuzz_support.h"
#include "platform/failure.h"
#include "platform/integer_text.h"

namespace {

bool AllDigits(std::string_view text, int base) {
  for (const char c : text) {
    int value = -1;
    std::from_chars(&c, &c + 1, value, base);
    if (value < 0) return false;
  }
  return true;
}

// [sign] digits, the decimal value in the signed 32-bit range.
std::optional<std::int32_t> DecimalValue(std::string_view text) {
  // One sign at most; from_chars takes "-" but not "+".
  const bool plus = text.starts_with('+');
  const std::string_view digits = plus || text.starts_with('-') ? text.substr(1) : text;
  if (plus) text.remove_prefix(1);
  if (digits.empty() || !AllDigits(digits, 10)) return std::nullopt;
  std::int32_t value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc{} || end != text.data() + text.size()) return std::nullopt;
  return value;
}

// The hexadecimal digits after a prefix: at most eight that count, read as 32 bits.
std::optional<std::int32_t> HexValue(std::string_view digits) {
  if (digits.empty() || !AllDigits(digits, 16)) return std::nullopt;
  const std::size_t first_significant = digits.find_first_not_of('0');
  if (first_significant != std::string_view::npos && digits.size() - first_significant > 8) {
    return std::nullopt;
  }
  std::uint32_t bits = 0;
  std::from_chars(digits.data(), digits.data() + digits.size(), bits, 16);
  return static_cast<std::int32_t>(bits);
}

std::optional<std::int32_t> ExpectedValue(std::string_view text) {
  text.remove_prefix(std::min(text.find_first_not_of(' '), text.size()));
  for (const std::string_view prefix : {"0x", "0X", "$", "x", "X"}) {
    if (text.starts_with(prefix)) return HexValue(text.substr(prefix.size()));
  }
  return DecimalValue(text);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(AsText(data, size));
  std::optional<std::int32_t> value;
  try {
    value = ConvertToInteger(text);
  } catch (const Failure& failure) {
    // what() is a C string: a text with a NUL byte (which no input line can hold) reaches the
    // error box only up to that byte.
    Require(std::strcmp(failure.what(), NotAnIntegerMessage(text).c_str()) == 0,
            "the error does not quote the text");
  }
  const std::optional<std::int32_t> expected = ExpectedValue(text);
  Require(value.has_value() == expected.has_value(),
          value ? "accepted a text outside the accepted forms" : "rejected an accepted form");
  if (value) {
    Require(*value == *expected, "value " + std::to_string(*value) + " where from_chars reads " +
                                     std::to_string(*expected));
  }
  return 0;
}
