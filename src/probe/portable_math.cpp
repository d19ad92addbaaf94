#include "probe/portable_math.h"

#include <cmath>

namespace tartini::probe {

namespace {

constexpr double kLn2 = 0.6931471805599453094;
// ln 2 in two parts, the first with trailing zero bits, so that k ln 2 is exact for the k of
// an exponential's reduction (Cody and Waite).
constexpr double kLn2High = 0x1.62e42fee00000p-1;
constexpr double kLn2Low = 0x1.a39ef35793c76p-33;
constexpr double kLn10 = 2.302585092994045684;
constexpr double kSqrtHalf = 0.7071067811865475244;
constexpr double kPi = 3.141592653589793238;
// Odd powers of the logarithm's series up to this one: s^2 is at most 0.0295 there, so the
// next term's share is below 1e-17.
constexpr int kLastLogPower = 25;
// Terms of the exponential's series on |r| <= ln 2 / 2: 0.35^20 / 20! is below 1e-27.
constexpr int kExpTerms = 20;
// Terms of the cosine's and sine's series on |x| <= pi / 2: (pi/2)^24 / 24! is below 1e-18.
constexpr int kPhasorTerms = 24;

}  // namespace

double NaturalLog(double x) {
  // x = m 2^e with m in [sqrt(1/2), sqrt(2)); ln m = 2 atanh(s), s = (m - 1) / (m + 1).
  int exponent = 0;
  double mantissa = std::frexp(x, &exponent);  // exact, in [1/2, 1)
  if (mantissa < kSqrtHalf) {
    mantissa *= 2.0;
    --exponent;
  }
  const double s = (mantissa - 1.0) / (mantissa + 1.0);
  const double s2 = s * s;
  double sum = 0.0;
  for (int power = kLastLogPower; power >= 1; power -= 2) sum = sum * s2 + 1.0 / power;
  return exponent * kLn2 + 2.0 * s * sum;
}

double Exponential(double x) {
  // e^x = 2^k e^r with |r| <= ln 2 / 2; ldexp scales exactly.
  const double k = std::nearbyint(x / kLn2);
  const double r = (x - k * kLn2High) - k * kLn2Low;
  double sum = 1.0;
  for (int n = kExpTerms; n >= 1; --n) sum = 1.0 + sum * r / n;
  return std::ldexp(sum, static_cast<int>(k));
}

double PowerDecibels(double ratio) {
  return 10.0 * NaturalLog(ratio) / kLn10;
}

double PowerRatio(double decibels) {
  return Exponential(decibels * kLn10 / 10.0);
}

Phasor PhasorOfCycles(double cycles) {
  // Reduced to a quarter turn about 0 or about a half turn, where the series converge fast;
  // whole turns are taken off exactly.
  double x = 2.0 * kPi * (cycles - std::nearbyint(cycles));
  double sign = 1.0;
  if (x > kPi / 2) {
    x -= kPi;
    sign = -1.0;
  } else if (x < -kPi / 2) {
    x += kPi;
    sign = -1.0;
  }
  const double x2 = x * x;
  double cos_sum = 1.0;
  double sin_sum = 1.0;
  for (int n = kPhasorTerms; n >= 2; n -= 2) {
    cos_sum = 1.0 - cos_sum * x2 / (n * (n - 1));
    sin_sum = 1.0 - sin_sum * x2 / ((n + 1) * n);
  }
  return {sign * cos_sum, sign * x * sin_sum};
}

}  // namespace tartini::probe
