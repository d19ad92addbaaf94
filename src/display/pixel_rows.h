#pragma once

#include <cstdint>

// Pixel rows of drawn values. Nothing limits the values in the wave files, so a row is
// saturated to the signed 32-bit range instead of overflowing; the surface clips it.

// The row of the zero line.
inline constexpr int kZeroLine = 200;

// v rounded to the nearest integer, halves to even (the default rounding mode), saturated to
// the signed 32-bit range: +inf gives the largest value, -inf the smallest. A NaN, which
// finite tables cannot produce, gives 0, the zero line.
std::int32_t RoundToPixels(long double v);

// base + offset, saturated to the signed 32-bit range.
std::int32_t OffsetRow(std::int32_t base, std::int64_t offset);
