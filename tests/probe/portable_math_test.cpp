// The random numbers and the arithmetic that must give the same bits natively and in the page.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>

#include "probe/portable_math.h"
#include "probe/probe_random.h"

namespace tartini::probe {
namespace {

// The page's build is checked against these same values: a change of the engine, of the
// distributions or of the order of draws shows here first.
TEST(NoiseRandom, FirstValuesArePinned) {
  NoiseRandom random(1);
  EXPECT_EQ(random.Uniform(), 0x1.122deafddb434p-3);
  EXPECT_EQ(random.Uniform(), 0x1.175c928118c7cp-3);
  const NormalPair normals = random.Normals();
  EXPECT_EQ(normals.first, -0x1.42c3b2b72217p-5);
  EXPECT_EQ(normals.second, -0x1.8c1da014dda08p-2);
  EXPECT_EQ(StreamSeed(1, 0), 10451216379200822465u);
}

TEST(NoiseRandom, NormalsHaveZeroMeanAndUnitVariance) {
  NoiseRandom random(StreamSeed(7, 0));
  constexpr int kPairs = 200000;
  double sum = 0.0;
  double squares = 0.0;
  double product = 0.0;
  for (int i = 0; i < kPairs; ++i) {
    const NormalPair n = random.Normals();
    sum += n.first + n.second;
    squares += n.first * n.first + n.second * n.second;
    product += n.first * n.second;
  }
  EXPECT_NEAR(sum / (2 * kPairs), 0.0, 0.01);
  EXPECT_NEAR(squares / (2 * kPairs), 1.0, 0.01);
  EXPECT_NEAR(product / kPairs, 0.0, 0.01);
}

TEST(PortableMath, AgreesWithTheSystemLibrary) {
  for (const double x : {1e-300, 1e-12, 0.3, 0.70710678, 1.0, 1.5, 2.0, 10.0, 12345.678, 1e200}) {
    SCOPED_TRACE(x);
    EXPECT_NEAR(NaturalLog(x), std::log(x), 1e-14 * std::max(1.0, std::abs(std::log(x))));
  }
  for (const double x : {-300.0, -20.0, -1.0, -1e-9, 0.0, 0.5, 3.0, 50.0, 300.0}) {
    SCOPED_TRACE(x);
    EXPECT_NEAR(Exponential(x) / std::exp(x), 1.0, 1e-14);
  }
  for (const double cycles :
       {-1.0, -0.75, -0.5, -0.3, -0.25, -0.01, 0.0, 0.1, 0.25, 0.4, 0.5, 0.9, 1.0}) {
    SCOPED_TRACE(cycles);
    const Phasor phasor = PhasorOfCycles(cycles);
    EXPECT_NEAR(phasor.cos, std::cos(2 * M_PI * cycles), 1e-15);
    EXPECT_NEAR(phasor.sin, std::sin(2 * M_PI * cycles), 1e-15);
  }
  EXPECT_NEAR(PowerDecibels(PowerRatio(-17.3)), -17.3, 1e-12);
}

}  // namespace
}  // namespace tartini::probe
