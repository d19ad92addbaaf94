#pragma once

#include <cstdint>
#include <cstring>

// The bit pattern of a double, so that -0 differs from +0 and the last bit counts. (Not every
// standard library the tests build with has std::bit_cast.)
inline std::uint64_t BitsOf(double value) {
  std::uint64_t bits;
  std::memcpy(&bits, &value, sizeof bits);
  return bits;
}
