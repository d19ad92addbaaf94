#pragma once

#include <cmath>
#include <cstdint>

// A fast estimate of an x87 extended computation whose result only matters as a pixel: the
// computation in plain double arithmetic, with a bound on how far the value the x87 holds may
// lie from it (its roundings to 64 bits and to doubles, and this estimate's own roundings).
// Where the bound leaves no doubt about the pixel (nearly always: only a value within about
// 2^-50 of a half pixel leaves one), TryScaledPixels gives it; otherwise the caller computes
// exactly with SoftExtended. Used only where long double is not the x87's format.
class ExtendedEstimate {
 public:
  ExtendedEstimate() = default;
  ExtendedEstimate(double value) : value_(value) {}  // NOLINT(google-explicit-constructor): exact

  friend ExtendedEstimate operator*(const ExtendedEstimate& a, const ExtendedEstimate& b) {
    const double value = a.value_ * b.value_;
    return {value, std::fabs(a.value_) * b.error_ + std::fabs(b.value_) * a.error_ +
                       a.error_ * b.error_ + Rounding(value)};
  }
  friend ExtendedEstimate operator+(const ExtendedEstimate& a, const ExtendedEstimate& b) {
    const double value = a.value_ + b.value_;
    return {value, a.error_ + b.error_ + Rounding(value)};
  }
  friend ExtendedEstimate operator-(const ExtendedEstimate& a, const ExtendedEstimate& b) {
    return a + -b;
  }
  friend ExtendedEstimate operator-(const ExtendedEstimate& v) { return {-v.value_, v.error_}; }

  // The x87's value rounded to a double.
  friend ExtendedEstimate RoundedToDouble(const ExtendedEstimate& v) {
    return {v.value_, v.error_ + Rounding(v.value_)};
  }

  // The x87's value times scale, rounded to 64 bits, then rounded to an integer (halves to
  // even) and limited to +-limit (below 2^41), when the bound decides it.
  friend bool TryScaledPixels(const ExtendedEstimate& v, double scale, std::int64_t limit,
                              std::int64_t& pixels) {
    const double scaled = v.value_ * scale;
    // The error grows a little in its own computation: 1/64 more covers that many times over.
    const double bound = (v.error_ * std::fabs(scale) + Rounding(scaled)) * (1 + 0x1p-6);
    const double size = std::fabs(scaled);
    if (size - bound >= static_cast<double>(limit) + 1) {  // false for NaN and infinity's bound
      pixels = scaled < 0 ? -limit : limit;
      return true;
    }
    if (!(size < 0x1p41)) return false;
    // Adding and removing 1.5 * 2^52 rounds to an integer in double, halves to even.
    const double nearest = (scaled + 0x1.8p52) - 0x1.8p52;
    const double rest = scaled - nearest;  // exact
    if (!(std::fabs(rest) + bound < 0.5)) return false;
    const auto integer = static_cast<std::int64_t>(nearest);
    pixels = integer > limit ? limit : integer < -limit ? -limit : integer;
    return true;
  }

 private:
  ExtendedEstimate(double value, double error) : value_(value), error_(error) {}

  // A bound on the rounding of a result to a double (here) and to 64 bits (on the x87), with
  // room for a subnormal result.
  static double Rounding(double value) { return std::fabs(value) * 0x1p-52 + 0x1p-1070; }

  double value_ = 0;
  double error_ = 0;
};
