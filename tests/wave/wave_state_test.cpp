#include "wave/wave_state.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>

#include "platform/failure.h"
#include "support/bits_of.h"

namespace {

class WaveState : public ::testing::Test {
 protected:
  void SetUp() override { ResetWaveState(); }
  void TearDown() override { ResetWaveState(); }
};

TEST_F(WaveState, StartsAllZero) {
  for (const TWaveTable* table : {&Velo1, &Velo2, &Source, &VeloDP}) {
    for (const TComplex& z : *table) {
      EXPECT_EQ(0.0, z.re);
      EXPECT_EQ(0.0, z.im);
    }
  }
  EXPECT_EQ(dmNone, DrawMode);
  EXPECT_FALSE(FirstFrame);
}

void ExpectBits(std::uint64_t expected, double actual) {
  EXPECT_EQ(expected, BitsOf(actual)) << actual;
}

TEST_F(WaveState, PhaseTableBuildsItsAngleByRepeatedAddition) {
  BuildPhaseTable();
  EXPECT_EQ(1.0, PhaseTable[0].re);
  EXPECT_EQ(0.0, PhaseTable[0].im);
  EXPECT_EQ(1.0, PhaseTable[16].im);
  EXPECT_NEAR(0.0, PhaseTable[16].re, 1e-15);
  EXPECT_EQ(-1.0, PhaseTable[32].re);
  EXPECT_NEAR(0.0, PhaseTable[32].im, 1e-14);

  // Bit patterns computed independently from the angles 0x1.921fb54442d18p-4 summed k times
  // in double precision. Angle 16 is 0x1.921fb54442d1ap+0, not 16 * s = 0x1.921fb54442d18p+0,
  // so a table built as k * s fails on entries 16 and 32.
  ExpectBits(0x3FEFD88DA3D12526, PhaseTable[1].re);  // 0x1.fd88da3d12526p-1
  ExpectBits(0x3FB917A6BC29B42C, PhaseTable[1].im);
  ExpectBits(0x3FEC38B2F180BDB1, PhaseTable[5].re);
  ExpectBits(0xBCBB9676733AE8FE, PhaseTable[16].re);  // -0x1.b9676733ae8fep-52
  ExpectBits(0xBCE2E59D9CCEBA40, PhaseTable[32].im);  // -0x1.2e59d9cceba40p-49
  ExpectBits(0x3FEFD88DA3D12522, PhaseTable[63].re);  // 0x1.fd88da3d12522p-1
  ExpectBits(0xBFB917A6BC29B564, PhaseTable[63].im);
}

TEST_F(WaveState, AdvancePhaseWrapsAroundTheTurn) {
  int index = 60;
  AdvancePhase(index, 10);
  EXPECT_EQ(6, index);

  const struct {
    int step;
    int calls_to_return;
  } periods[] = {{8, 8}, {10, 32}, {12, 16}};
  for (const auto& period : periods) {
    index = 0;
    int calls = 0;
    do {
      AdvancePhase(index, period.step);
      ++calls;
      ASSERT_GE(index, 0);
      ASSERT_LT(index, kPhaseSteps);
    } while (index != 0);
    EXPECT_EQ(period.calls_to_return, calls) << "step " << period.step;
  }
}

TEST_F(WaveState, SourceIsVelo1SquaredTimesConjugateVelo2AndLeavesTheLastEntry) {
  Velo1.fill({1, 2});
  Velo2.fill({3, 4});
  ComputeSource();
  // (1 + 2i)^2 = -3 + 4i; times (3 - 4i) = 7 + 24i.
  EXPECT_EQ(7.0, Source[0].re);
  EXPECT_EQ(24.0, Source[0].im);
  EXPECT_EQ(7.0, Source[631].re);
  EXPECT_EQ(0.0, Source[632].re);
  EXPECT_EQ(0.0, Source[632].im);
}

TEST_F(WaveState, SourceOverflowFailsAfterTheEntriesBefore) {
  Velo1.fill({2, 0});
  Velo2.fill({1, 0});
  Velo1[10] = {1e200, 0};
  try {
    ComputeSource();
    FAIL() << "no failure";
  } catch (const Failure& failure) {
    EXPECT_STREQ(kMsgFloatOverflow, failure.what());
  }
  EXPECT_EQ(4.0, Source[9].re);
  EXPECT_EQ(0.0, Source[10].re);

  // A square that fits but whose product with Velo2 does not.
  Velo1[10] = {1e154, 0};
  Velo2[10] = {1e10, 0};
  EXPECT_THROW(ComputeSource(), Failure);
}

}  // namespace
