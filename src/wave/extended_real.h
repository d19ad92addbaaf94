#pragma once

#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <type_traits>

// The display and the complex helpers compute in the 80-bit extended format of the x87: a
// 64-bit significand, a wide exponent and round to nearest, halves to even, after every
// operation. Their pictures depend on it to the last pixel, so every build must compute
// exactly that. Where long double is that format (x86 desktops) the hardware does it; elsewhere
// (WebAssembly has a software 128-bit long double, slower and rounding differently)
// SoftExtended does the same operations in integer arithmetic, bit for bit. The operations
// here never leave the exponent range of the format: products of a few doubles and their sums.

// An 80-bit extended value: finite ones are significand * 2^exponent with the top bit of the
// significand set.
class SoftExtended {
 public:
  SoftExtended() = default;
  // Exact, as every double is an extended value. Implicit, as for long double.
  SoftExtended(double value);  // NOLINT(google-explicit-constructor)
  // Never from a long double: that would round it to a double on the way.
  SoftExtended(long double) = delete;

  // Rounded once, to nearest with halves to even, subnormal results and overflow included.
  explicit operator double() const;

  // The value rounded to an integer, halves to even, limited to +-limit (infinities give the
  // limit of their sign); a NaN gives 0.
  std::int64_t RoundedToInteger(std::int64_t limit) const;

  friend SoftExtended operator-(SoftExtended v) {
    v.negative_ = !v.negative_;
    return v;
  }
  friend SoftExtended operator*(const SoftExtended& a, const SoftExtended& b);
  friend SoftExtended operator+(const SoftExtended& a, const SoftExtended& b);
  friend SoftExtended operator-(const SoftExtended& a, const SoftExtended& b) { return a + -b; }
  friend SoftExtended Sqrt(const SoftExtended& v);

 private:
  enum class Kind : std::uint8_t { kZero, kFinite, kInfinite, kNaN };
  __extension__ typedef unsigned __int128 Wide;  // an extension GCC and clang share

  static SoftExtended Special(Kind kind, bool negative) {
    SoftExtended v;
    v.kind_ = kind;
    v.negative_ = negative;
    return v;
  }
  // The finite value top * 2^exponent, rounded to 64 significant bits; top is not 0.
  static SoftExtended Rounded(Wide top, int exponent, bool negative);

  std::uint64_t significand_ = 0;
  int exponent_ = 0;
  bool negative_ = false;
  Kind kind_ = Kind::kZero;
};

namespace extended_detail {

inline int LeadingZeros(std::uint64_t bits) {
  return __builtin_clzll(bits);
}

// bits / 2^shift rounded to nearest, halves to even.
inline std::uint64_t ShiftRounded(std::uint64_t bits, int shift) {
  if (shift == 0) return bits;
  if (shift > 64) return 0;
  if (shift == 64) return bits > (std::uint64_t{1} << 63) ? 1 : 0;
  const std::uint64_t quotient = bits >> shift;
  const std::uint64_t rest = bits & ((std::uint64_t{1} << shift) - 1);
  const std::uint64_t half = std::uint64_t{1} << (shift - 1);
  return quotient + ((rest > half || (rest == half && (quotient & 1) != 0)) ? 1 : 0);
}

}  // namespace extended_detail

inline SoftExtended::SoftExtended(double value) {
  std::uint64_t bits;
  std::memcpy(&bits, &value, sizeof bits);
  negative_ = (bits >> 63) != 0;
  const int biased = static_cast<int>((bits >> 52) & 0x7FF);
  const std::uint64_t fraction = bits & ((std::uint64_t{1} << 52) - 1);
  if (biased == 0x7FF) {
    kind_ = fraction == 0 ? Kind::kInfinite : Kind::kNaN;
  } else if (biased != 0) {
    kind_ = Kind::kFinite;
    significand_ = (fraction | (std::uint64_t{1} << 52)) << 11;
    exponent_ = biased - 1075 - 11;
  } else if (fraction != 0) {  // subnormal: normal here
    kind_ = Kind::kFinite;
    const int shift = extended_detail::LeadingZeros(fraction);
    significand_ = fraction << shift;
    exponent_ = -1074 - shift;
  }
}

inline SoftExtended::operator double() const {
  std::uint64_t bits = negative_ ? std::uint64_t{1} << 63 : 0;
  if (kind_ == Kind::kNaN) {
    bits = 0x7FF8000000000000;
  } else if (kind_ == Kind::kInfinite) {
    bits |= 0x7FF0000000000000;
  } else if (kind_ == Kind::kFinite) {
    int top = exponent_ + 63;  // the power of two of the leading bit
    if (top >= -1022) {
      std::uint64_t mantissa = extended_detail::ShiftRounded(significand_, 11);
      if (mantissa == std::uint64_t{1} << 53) {
        mantissa >>= 1;
        ++top;
      }
      if (top > 1023) {
        bits |= 0x7FF0000000000000;
      } else {
        bits |= (static_cast<std::uint64_t>(top + 1023) << 52) |
                (mantissa & ((std::uint64_t{1} << 52) - 1));
      }
    } else {
      // Subnormal: units of 2^-1074; a carry into 2^52 is the smallest normal's encoding.
      bits |= extended_detail::ShiftRounded(significand_, -1074 - exponent_);
    }
  }
  double value;
  std::memcpy(&value, &bits, sizeof value);
  return value;
}

inline std::int64_t SoftExtended::RoundedToInteger(std::int64_t limit) const {
  std::int64_t magnitude = 0;
  if (kind_ == Kind::kNaN) return 0;
  if (kind_ == Kind::kInfinite || (kind_ == Kind::kFinite && exponent_ >= 0)) {
    magnitude = limit;
  } else if (kind_ == Kind::kFinite) {
    const std::uint64_t rounded = extended_detail::ShiftRounded(significand_, -exponent_);
    magnitude =
        rounded >= static_cast<std::uint64_t>(limit) ? limit : static_cast<std::int64_t>(rounded);
  }
  return negative_ ? -magnitude : magnitude;
}

inline SoftExtended SoftExtended::Rounded(Wide top, int exponent, bool negative) {
  const auto high = static_cast<std::uint64_t>(top >> 64);
  const int shift = high != 0 ? extended_detail::LeadingZeros(high)
                              : 64 + extended_detail::LeadingZeros(static_cast<std::uint64_t>(top));
  top <<= shift;
  exponent -= shift;
  std::uint64_t significand = static_cast<std::uint64_t>(top >> 64);
  const auto rest = static_cast<std::uint64_t>(top);
  constexpr std::uint64_t kHalf = std::uint64_t{1} << 63;
  if (rest > kHalf || (rest == kHalf && (significand & 1) != 0)) {
    if (++significand == 0) {
      significand = kHalf;
      ++exponent;
    }
  }
  SoftExtended v;
  v.kind_ = Kind::kFinite;
  v.negative_ = negative;
  v.significand_ = significand;
  v.exponent_ = exponent + 64;
  return v;
}

inline SoftExtended operator*(const SoftExtended& a, const SoftExtended& b) {
  using Kind = SoftExtended::Kind;
  const bool negative = a.negative_ != b.negative_;
  if (a.kind_ == Kind::kFinite && b.kind_ == Kind::kFinite) {
    const SoftExtended::Wide product =
        static_cast<SoftExtended::Wide>(a.significand_) * b.significand_;
    return SoftExtended::Rounded(product, a.exponent_ + b.exponent_, negative);
  }
  if (a.kind_ == Kind::kNaN || b.kind_ == Kind::kNaN)
    return SoftExtended::Special(Kind::kNaN, false);
  const bool infinite = a.kind_ == Kind::kInfinite || b.kind_ == Kind::kInfinite;
  const bool zero = a.kind_ == Kind::kZero || b.kind_ == Kind::kZero;
  if (infinite && zero) return SoftExtended::Special(Kind::kNaN, false);
  return SoftExtended::Special(infinite ? Kind::kInfinite : Kind::kZero, negative);
}

inline SoftExtended operator+(const SoftExtended& a, const SoftExtended& b) {
  using Kind = SoftExtended::Kind;
  using Wide = SoftExtended::Wide;
  if (a.kind_ != Kind::kFinite || b.kind_ != Kind::kFinite) {
    if (a.kind_ == Kind::kNaN || b.kind_ == Kind::kNaN)
      return SoftExtended::Special(Kind::kNaN, false);
    if (a.kind_ == Kind::kInfinite && b.kind_ == Kind::kInfinite && a.negative_ != b.negative_) {
      return SoftExtended::Special(Kind::kNaN, false);
    }
    if (a.kind_ == Kind::kInfinite) return a;
    if (b.kind_ == Kind::kInfinite) return b;
    if (a.kind_ == Kind::kZero && b.kind_ == Kind::kZero) {
      return SoftExtended::Special(Kind::kZero, a.negative_ && b.negative_);
    }
    return a.kind_ == Kind::kZero ? b : a;
  }
  const bool a_larger =
      a.exponent_ > b.exponent_ || (a.exponent_ == b.exponent_ && a.significand_ >= b.significand_);
  const SoftExtended& large = a_larger ? a : b;
  const SoftExtended& small = a_larger ? b : a;
  // Both significands with 62 bits below them; the smaller one's bits shifted out beyond these
  // only count as a sticky 1, which is enough to round correctly.
  constexpr int kGuardBits = 62;
  const Wide large_bits = static_cast<Wide>(large.significand_) << kGuardBits;
  Wide small_bits = static_cast<Wide>(small.significand_) << kGuardBits;
  const int distance = large.exponent_ - small.exponent_;
  if (distance >= 127) {
    small_bits = 1;
  } else if (distance > 0) {
    const bool lost = (small_bits & ((Wide{1} << distance) - 1)) != 0;
    small_bits = (small_bits >> distance) | (lost ? 1 : 0);
  }
  if (large.negative_ == small.negative_) {
    return SoftExtended::Rounded(large_bits + small_bits, large.exponent_ - kGuardBits,
                                 large.negative_);
  }
  const Wide difference = large_bits - small_bits;
  if (difference == 0) return SoftExtended::Special(Kind::kZero, false);
  return SoftExtended::Rounded(difference, large.exponent_ - kGuardBits, large.negative_);
}

inline SoftExtended Sqrt(const SoftExtended& v) {
  using Kind = SoftExtended::Kind;
  using Wide = SoftExtended::Wide;
  if (v.kind_ == Kind::kZero || v.kind_ == Kind::kNaN) return v;
  if (v.negative_) return SoftExtended::Special(Kind::kNaN, false);
  if (v.kind_ == Kind::kInfinite) return v;
  // radicand * 2^even, radicand in [2^126, 2^128): its root has exactly 64 bits.
  const int shift = (v.exponent_ & 1) != 0 ? 63 : 64;
  const Wide radicand = static_cast<Wide>(v.significand_) << shift;
  const int half_exponent = (v.exponent_ - shift) / 2;
  // A double estimate, one Newton step, then the last unit by comparison: root = floor(sqrt).
  const double estimate =
      std::sqrt(static_cast<double>(static_cast<std::uint64_t>(radicand >> 64)) * 0x1p64 +
                static_cast<double>(static_cast<std::uint64_t>(radicand)));
  Wide root = estimate >= 0x1p64 ? ~std::uint64_t{0} : static_cast<std::uint64_t>(estimate);
  root = (root + radicand / root) / 2;
  if (root > ~std::uint64_t{0}) root = ~std::uint64_t{0};
  while (root * root > radicand) --root;
  while (root < ~std::uint64_t{0} && (root + 1) * (root + 1) <= radicand) ++root;
  // The exact root lies in [root, root + 1): above root + 1/2 exactly when the remainder
  // exceeds root (no tie is possible).
  if (radicand - root * root > root) ++root;
  return SoftExtended::Rounded(root, half_exponent, false);
}

inline constexpr bool kLongDoubleIsX87 = LDBL_MANT_DIG == 64;

// The extended format of the x87 where long double is it, otherwise its exact emulation.
using ExtendedReal = std::conditional_t<kLongDoubleIsX87, long double, SoftExtended>;

inline long double Sqrt(long double v) {
  return std::sqrt(v);
}

// The value rounded to a double and back, as the x87 stores a result in a double variable.
inline long double RoundedToDouble(long double v) {
  return static_cast<double>(v);
}
inline SoftExtended RoundedToDouble(const SoftExtended& v) {
  return static_cast<double>(v);
}
