#include "wave/packed_wave_text.h"

#include <cstddef>
#include <cstdint>

namespace {

constexpr std::size_t kCharactersPerNumber = 9;  // 54 bits: two numbers of eight digits
constexpr int kBitsPerHalf = 27;                 // 10^8 < 2^27

bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}

// An outline line that stands for a number: an optional minus, a digit, e, a sign and digits.
bool IsNumber(std::string_view line) {
  if (!line.empty() && line.front() == '-') line.remove_prefix(1);
  if (line.size() < 4 || !IsDigit(line[0]) || line[1] != 'e') return false;
  if (line[2] != '+' && line[2] != '-') return false;
  for (const char c : line.substr(3)) {
    if (!IsDigit(c)) return false;
  }
  return true;
}

// The base64 alphabet's value of a character.
std::uint64_t SixBits(char c) {
  if (c >= 'A' && c <= 'Z') return static_cast<std::uint64_t>(c - 'A');
  if (c >= 'a' && c <= 'z') return static_cast<std::uint64_t>(c - 'a' + 26);
  if (IsDigit(c)) return static_cast<std::uint64_t>(c - '0' + 52);
  return c == '+' ? 62 : 63;
}

void AppendEightDigits(std::string& text, std::uint64_t value) {
  char digits[8];
  for (int i = 7; i >= 0; --i, value /= 10) digits[i] = static_cast<char>('0' + value % 10);
  text.append(digits, sizeof digits);
}

}  // namespace

std::string UnpackWaveText(std::string_view outline, std::string_view packed) {
  std::string text;
  text.reserve(outline.size() + packed.size() / kCharactersPerNumber * 17);
  std::size_t at = 0;
  for (std::size_t start = 0; start <= outline.size();) {
    std::size_t end = outline.find('\n', start);
    if (end == std::string_view::npos) end = outline.size();
    const std::string_view line = outline.substr(start, end - start);
    if (IsNumber(line) && at + kCharactersPerNumber <= packed.size()) {
      const std::size_t digit = line.front() == '-' ? 1 : 0;
      text.append(line.substr(0, digit + 1));
      text.push_back('.');
      std::uint64_t bits = 0;
      for (const char c : packed.substr(at, kCharactersPerNumber)) bits = bits << 6 | SixBits(c);
      at += kCharactersPerNumber;
      AppendEightDigits(text, bits >> kBitsPerHalf);
      AppendEightDigits(text, bits & ((std::uint64_t{1} << kBitsPerHalf) - 1));
      text.append(line.substr(digit + 1));
    } else {
      text.append(line);
    }
    if (end < outline.size()) text.push_back('\n');
    start = end + 1;
  }
  return text;
}
