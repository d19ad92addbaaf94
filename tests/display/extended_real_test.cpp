// SoftExtended against the x87's own extended arithmetic (long double here), bit for bit, in
// the shapes of arithmetic the display and the complex helpers use.
#include "wave/extended_real.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <vector>

#include "display/pixel_rows.h"
#include "support/bits_of.h"
#include "wave/extended_estimate.h"

namespace {

static_assert(LDBL_MANT_DIG == 64, "the reference is the x87 extended format");

// Operands of every kind: ordinary, huge, tiny and subnormal magnitudes, and significands of a
// few set bits, whose products and sums often fall exactly halfway between two extended values.
class Operands {
 public:
  explicit Operands(std::uint64_t seed) : random_(seed) {}

  double Next() {
    static const double kSpecial[] = {0.0,     -0.0,     1.0,          DBL_MAX,
                                      DBL_MIN, -DBL_MIN, DBL_TRUE_MIN, -(DBL_MIN - DBL_TRUE_MIN)};
    switch (Pick(8)) {
      case 0:
        return kSpecial[Pick(std::size(kSpecial))];
      case 1:
        return Signed(std::ldexp(FewBits(), Pick(2100) - 1075));
      case 2:
      case 3:
        return Signed(FewBits() * std::ldexp(1.0, Pick(40) - 20));
      case 4:
        return Signed(std::ldexp(Mantissa(), Pick(2100) - 1075));
      default:
        return Signed(Mantissa() * std::ldexp(1.0, Pick(40) - 20));
    }
  }

 private:
  int Pick(std::size_t n) {
    return static_cast<int>(std::uniform_int_distribution<std::size_t>(0, n - 1)(random_));
  }
  double Signed(double v) { return Pick(2) == 0 ? v : -v; }
  double Mantissa() { return std::uniform_real_distribution<double>(1.0, 2.0)(random_); }
  // 1 plus two or three powers of two within the significand.
  double FewBits() {
    double v = 1.0;
    for (int i = Pick(3); i >= 0; --i) v += std::ldexp(1.0, -1 - Pick(52));
    return v;
  }

  std::mt19937_64 random_;
};

// An extended value as the exact sum of two doubles (its leading 53 bits and the rest), also
// scaled far down and up, so that values beyond the double range are compared in full too.
template <typename Extended>
std::vector<std::uint64_t> Fingerprint(Extended v) {
  std::vector<std::uint64_t> bits;
  for (const double scale : {1.0, 0x1p-1000, 0x1p+1000}) {
    const Extended scaled = v * Extended(scale) * Extended(scale);
    const double high = static_cast<double>(scaled);
    bits.push_back(BitsOf(std::isnan(high) ? std::numeric_limits<double>::quiet_NaN() : high));
    bits.push_back(std::isfinite(high) ? BitsOf(static_cast<double>(scaled - Extended(high))) : 0);
  }
  return bits;
}

// Each shape of arithmetic, written once for both types.
template <typename E>
std::vector<std::vector<std::uint64_t>> Shapes(const double (&d)[8]) {
  const E a = d[0], b = d[1], c = d[2], e = d[3], f = d[4], g = d[5], h = d[6], k = d[7];
  const E real_of_product = a * b - c * e;
  return {
      Fingerprint(a * b),
      Fingerprint(real_of_product),
      Fingerprint(((real_of_product + f * g) - h * k)),
      Fingerprint(a * a * a),
      Fingerprint(Sqrt(a * a + b * b)),
      Fingerprint(a + b),
      Fingerprint(E(static_cast<double>(real_of_product)) * E(7.0)),
      {static_cast<std::uint64_t>(RoundToPixels(a * b)),
       static_cast<std::uint64_t>(RoundToPixels(E(static_cast<double>(a + b)) * E(0.04)))},
  };
}

TEST(SoftExtended, ComputesWhatTheX87Computes) {
  Operands operands(2024);
  for (int i = 0; i < 300000; ++i) {
    double d[8];
    for (double& v : d) v = operands.Next();
    const auto expected = Shapes<long double>(d);
    const auto actual = Shapes<SoftExtended>(d);
    for (std::size_t shape = 0; shape < expected.size(); ++shape) {
      ASSERT_EQ(expected[shape], actual[shape])
          << "shape " << shape << " of " << d[0] << " " << d[1] << " " << d[2] << " " << d[3] << " "
          << d[4] << " " << d[5] << " " << d[6] << " " << d[7];
    }
  }
}

// Where the fast estimate decides a pixel, it is the x87's; and it decides nearly every
// pixel of ordinary values.
TEST(ExtendedEstimate, DecidesOnlyThePixelsTheX87Computes) {
  Operands operands(77);
  std::mt19937_64 random(78);
  std::uniform_real_distribution<double> amplitude(-30.0, 30.0);
  const double scales[] = {7.0, 8.0, 0.01, 0.04, 200000.0, 0.3, 1e-300, 1e300};
  int decided = 0;
  int ordinary_decided = 0;
  constexpr int kRounds = 200000;
  // Pixels of value * scale, value a lambda template as the frames write them.
  const auto check = [&]<typename Value>(const Value& value, double scale, const double* d) {
    std::int64_t fast;
    if (!TryScaledPixels(value.template operator()<ExtendedEstimate>(), scale, kPixelLimit, fast)) {
      return false;
    }
    EXPECT_EQ(RoundToPixels(value.template operator()<long double>() * scale), fast)
        << "scale " << scale << " of " << d[0] << " " << d[1] << " " << d[2] << " " << d[3] << " "
        << d[4] << " " << d[5] << " " << d[6] << " " << d[7];
    return true;
  };
  for (int i = 0; i < kRounds && !HasFailure(); ++i) {
    double d[8];
    for (double& v : d) v = operands.Next();
    const double scale = scales[i % std::size(scales)];
    decided += check([&]<typename E>() { return RoundedToDouble(E(d[0]) * d[1] - E(d[2]) * d[3]); },
                     scale, d);
    decided += check(
        [&]<typename E>() {
          return RoundedToDouble(((E(d[0]) * d[1] - E(d[2]) * d[3]) + E(d[4]) * d[5]) -
                                 E(d[6]) * d[7]);
        },
        scale, d);
    decided += check(
        [&]<typename E>() {
          const E h = RoundedToDouble(E(d[0]) * d[1] + E(d[2]) * d[3]);
          return RoundedToDouble(h * h * h);
        },
        scale, d);
    // Ordinary amplitudes and a phasor, as the frames meet them.
    const double angle = amplitude(random);
    const double o[8] = {amplitude(random), amplitude(random), std::cos(angle), std::sin(angle)};
    ordinary_decided += check(
        [&]<typename E>() { return RoundedToDouble(E(o[0]) * o[2] - E(o[1]) * o[3]); }, 7.0, o);
  }
  // Values that the x87 rounds twice (to 64 bits, then to a double) to the double below a half
  // pixel, where one rounding gives the double above it.
  for (const double scale : {7.0, 0.04, 0.01, 200000.0, 3.0}) {
    for (int n = -3000; n < 3000; ++n) {
      double t = (n + 0.5) / scale;
      while (static_cast<long double>(t) * scale > n + 0.5L) t = std::nextafter(t, -HUGE_VAL);
      const double half_ulp = (std::nextafter(t, HUGE_VAL) - t) / 2;
      const double d[8] = {t, 1.0, -half_ulp * (1 + 0x1p-52), 1.0};
      check([&]<typename E>() { return RoundedToDouble(E(d[0]) * d[1] - E(d[2]) * d[3]); }, scale,
            d);
    }
  }
  EXPECT_GT(decided, kRounds);  // of three shapes, most decided on average
  EXPECT_EQ(ordinary_decided, kRounds);
}

// Results that round to a double only through subnormals or past the largest double, and the
// special values.
TEST(SoftExtended, RoundsToDoubleAtTheEdgesOfItsRange) {
  const struct {
    double a, b;
  } products[] = {
      {DBL_TRUE_MIN, 0.5},
      {DBL_TRUE_MIN, 0.75},
      {DBL_TRUE_MIN, 1.5},
      {DBL_MIN, 0.5},
      {DBL_MIN, 1 - 0x1p-53},
      {DBL_MIN, -0x1p-52},
      {DBL_MAX, 1 + 0x1p-60},
      {DBL_MAX, -2.0},
      {DBL_MAX, 1 + 0x1p-53},
      {-DBL_TRUE_MIN, 0x1p-1},
      {0.0, -1.0},
      {1e300, 1e300},
  };
  for (const auto& p : products) {
    const long double expected = static_cast<long double>(p.a) * p.b;
    const SoftExtended actual = SoftExtended(p.a) * SoftExtended(p.b);
    EXPECT_EQ(BitsOf(static_cast<double>(expected)), BitsOf(static_cast<double>(actual)))
        << p.a << " * " << p.b;
  }
  const double inf = std::numeric_limits<double>::infinity();
  EXPECT_TRUE(std::isnan(static_cast<double>(SoftExtended(inf) * SoftExtended(0.0))));
  EXPECT_TRUE(std::isnan(static_cast<double>(SoftExtended(inf) - SoftExtended(inf))));
  EXPECT_TRUE(std::isnan(static_cast<double>(Sqrt(SoftExtended(-1.0)))));
  EXPECT_EQ(-inf, static_cast<double>(SoftExtended(-inf) * SoftExtended(2.0)));
  EXPECT_EQ(BitsOf(-0.0), BitsOf(static_cast<double>(Sqrt(SoftExtended(-0.0)))));
  EXPECT_EQ(BitsOf(0.0), BitsOf(static_cast<double>(SoftExtended(-3.0) + SoftExtended(3.0))));
  EXPECT_EQ(kPixelLimit, RoundToPixels(SoftExtended(inf)));
  EXPECT_EQ(0, RoundToPixels(SoftExtended(std::numeric_limits<double>::quiet_NaN())));
  EXPECT_EQ(-kPixelLimit, RoundToPixels(SoftExtended(-0x1p40)));
  EXPECT_EQ(kPixelLimit - 1, RoundToPixels(SoftExtended(0x1p40 - 1.25)));
}

}  // namespace
