#include "display/pixel_rows.h"

#include <cmath>
#include <limits>

namespace {

constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();
constexpr std::int32_t kMin = std::numeric_limits<std::int32_t>::min();

}  // namespace

std::int32_t RoundToPixels(long double v) {
  if (std::isnan(v)) return 0;
  // Beyond these bounds the result saturates whatever the rounding; inside them llrintl
  // cannot overflow.
  if (v >= 0x1p31L) return kMax;
  if (v <= -0x1p31L - 1) return kMin;
  const long long rounded = std::llrint(v);
  if (rounded > kMax) return kMax;
  if (rounded < kMin) return kMin;
  return static_cast<std::int32_t>(rounded);
}

std::int32_t OffsetRow(std::int32_t base, std::int64_t offset) {
  // offset may be anything up to the int64 limits; clamp it first so the sum cannot overflow.
  if (offset > kMax - std::int64_t{kMin}) return kMax;
  if (offset < kMin - std::int64_t{kMax}) return kMin;
  const std::int64_t row = base + offset;
  if (row > kMax) return kMax;
  if (row < kMin) return kMin;
  return static_cast<std::int32_t>(row);
}
