#pragma once

#include <cmath>
#include <cstdint>
#include <limits>

#include "wave/extended_estimate.h"
#include "wave/extended_real.h"

// Pixel rows of drawn values. Nothing limits the values in the wave files, so a row, the zero
// line plus the rounded value, is computed without overflow and then saturated once to the
// signed 32-bit range; the surface clips it. These functions run for every column of every
// frame, hence inline.

// The row of the zero line.
inline constexpr int kZeroLine = 200;

// Beyond this magnitude a rounded value saturates any row it is added to, whatever the base.
inline constexpr std::int64_t kPixelLimit = std::int64_t{1} << 40;

constexpr long double TwoToThe(int exponent) {
  long double power = 1;
  while (exponent-- > 0) power *= 2;
  return power;
}

// v rounded to the nearest integer, halves to even (the default rounding mode), limited to
// +-kPixelLimit: +inf gives the upper limit, -inf the lower. A NaN, which finite tables cannot
// produce, gives 0, the zero line.
inline std::int64_t RoundToPixels(long double v) {
  constexpr long double kLimit = static_cast<long double>(kPixelLimit);
  if (std::isnan(v)) return 0;
  if (v >= kLimit) return kPixelLimit;
  if (v <= -kLimit) return -kPixelLimit;
  // Adding 1.5 * 2^(p-1), p the bits of the significand, leaves no bits below the units, so
  // the sum is v rounded to an integer in the current rounding mode (to nearest, halves to
  // even), as llrintl would give, without its call. The integer, below 2^41, then converts
  // exactly via double.
  constexpr long double kRounder = 1.5L * TwoToThe(std::numeric_limits<long double>::digits - 1);
  const long double rounded = (v + kRounder) - kRounder;
  return static_cast<std::int64_t>(static_cast<double>(rounded));
}

// The same for the emulated extended format, where long double is another one.
inline std::int64_t RoundToPixels(const SoftExtended& v) {
  return v.RoundedToInteger(kPixelLimit);
}

// RoundToPixels(value * scale) in extended precision, where value is a lambda template
// [&]<typename E>() { ... } that computes a curve's value (rounded to a double) with any of
// the extended types. Where long double is not the x87's format, a fast estimate decides
// nearly every pixel and SoftExtended computes the rest exactly.
template <typename Value>
std::int64_t ScaledToPixels(const Value& value, double scale) {
  if constexpr (kLongDoubleIsX87) {
    return RoundToPixels(value.template operator()<long double>() * scale);
  } else {
    std::int64_t pixels;
    if (TryScaledPixels(value.template operator()<ExtendedEstimate>(), scale, kPixelLimit,
                        pixels)) {
      return pixels;
    }
    return RoundToPixels(value.template operator()<SoftExtended>() * SoftExtended(scale));
  }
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

// The row of base + v rounded: the exact sum saturated once.
inline std::int32_t RowOf(std::int32_t base, long double v) {
  return OffsetRow(base, RoundToPixels(v));
}
