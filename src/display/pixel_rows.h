#pragma once

#include <cmath>
#include <cstdint>
#include <limits>

// Pixel rows of drawn values. Nothing limits the values in the wave files, so a row is
// saturated to the signed 32-bit range instead of overflowing; the surface clips it. Both
// functions run for every column of every frame, hence inline.

// The row of the zero line.
inline constexpr int kZeroLine = 200;

constexpr long double TwoToThe(int exponent) {
  long double power = 1;
  while (exponent-- > 0) power *= 2;
  return power;
}

// v rounded to the nearest integer, halves to even (the default rounding mode), saturated to
// the signed 32-bit range: +inf gives the largest value, -inf the smallest. A NaN, which
// finite tables cannot produce, gives 0, the zero line.
inline std::int32_t RoundToPixels(long double v) {
  constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();
  constexpr std::int32_t kMin = std::numeric_limits<std::int32_t>::min();
  if (std::isnan(v)) return 0;
  // Beyond these bounds the result saturates whatever the rounding.
  if (v >= 0x1p31L) return kMax;
  if (v <= -0x1p31L - 1) return kMin;
  // Adding 1.5 * 2^(p-1), p the bits of the significand, leaves no bits below the units, so
  // the sum is v rounded to an integer in the current rounding mode (to nearest, halves to
  // even), as llrintl would give, without its call. The integer then converts exactly via
  // double.
  constexpr long double kRounder = 1.5L * TwoToThe(std::numeric_limits<long double>::digits - 1);
  const long double rounded = (v + kRounder) - kRounder;
  const auto whole = static_cast<std::int64_t>(static_cast<double>(rounded));
  if (whole > kMax) return kMax;
  if (whole < kMin) return kMin;
  return static_cast<std::int32_t>(whole);
}

// base + offset, saturated to the signed 32-bit range.
inline std::int32_t OffsetRow(std::int32_t base, std::int64_t offset) {
  constexpr std::int64_t kMax = std::numeric_limits<std::int32_t>::max();
  constexpr std::int64_t kMin = std::numeric_limits<std::int32_t>::min();
  // Clamping offset first keeps the sum inside int64.
  if (offset > kMax - kMin) return static_cast<std::int32_t>(kMax);
  if (offset < kMin - kMax) return static_cast<std::int32_t>(kMin);
  const std::int64_t row = base + offset;
  if (row > kMax) return static_cast<std::int32_t>(kMax);
  if (row < kMin) return static_cast<std::int32_t>(kMin);
  return static_cast<std::int32_t>(row);
}
