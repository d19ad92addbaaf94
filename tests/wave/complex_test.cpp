#include "wave/complex.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

TEST(Complex, ProductsAndModulus) {
  const TComplex a{1, 2};
  const TComplex b{3, 4};
  TComplex out;
  CMul(a, b, out);
  EXPECT_EQ(-5.0, out.re);
  EXPECT_EQ(10.0, out.im);
  CMulConj(a, b, out);
  EXPECT_EQ(11.0, out.re);
  EXPECT_EQ(2.0, out.im);
  EXPECT_EQ(5.0, CAbs(b));
  EXPECT_EQ(0.0, CAbs(TComplex{}));
}

TEST(Complex, OutputMayBeAnOperand) {
  TComplex z{1, 2};
  CMul(z, z, z);  // (1 + 2i)^2 = -3 + 4i
  EXPECT_EQ(-3.0, z.re);
  EXPECT_EQ(4.0, z.im);

  TComplex a{1, 2};
  const TComplex b{3, 4};
  CMulConj(a, b, a);
  EXPECT_EQ(11.0, a.re);
  EXPECT_EQ(2.0, a.im);

  const TComplex c{1, 2};
  TComplex d{3, 4};
  CMul(c, d, d);
  EXPECT_EQ(-5.0, d.re);
  EXPECT_EQ(10.0, d.im);
}

TEST(Complex, ModulusDoesNotOverflowOrUnderflowOnTheWay) {
  const double big = std::numeric_limits<double>::max() / 2;
  EXPECT_DOUBLE_EQ(big * std::sqrt(2.0), CAbs(TComplex{big, big}));
  EXPECT_EQ(std::numeric_limits<double>::max(),
            CAbs(TComplex{std::numeric_limits<double>::max(), 0}));
  const double tiny = std::numeric_limits<double>::denorm_min();
  EXPECT_EQ(5 * tiny, CAbs(TComplex{3 * tiny, 4 * tiny}));
}

}  // namespace
