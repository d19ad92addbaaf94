// The primaries placed on the analysis bins, and the bins of the noise estimate.
#include <gtest/gtest.h>

#include <vector>

#include "probe/analysis_bins.h"

namespace tartini::probe {
namespace {

TEST(PlacePrimaries, PutsF2AndF1OnTheNearestBins) {
  const struct {
    double f2_hz;
    double ratio;
    double f1_hz;
    double placed_f2_hz;
  } cases[] = {
      {2000.0, 1.22, 1650.0, 2000.0},
      {3000.0, 1.22, 2450.0, 3000.0},
      {4000.0, 1.22, 3300.0, 4000.0},
      {5014.0, 1.2, 4150.0, 5000.0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.f2_hz);
    const PlacedPrimaries placed = PlacePrimaries(c.f2_hz, c.ratio);
    EXPECT_EQ(placed.f2_hz(), c.placed_f2_hz);
    EXPECT_EQ(placed.f1_hz(), c.f1_hz);
    EXPECT_EQ(placed.dp_hz(), 2 * c.f1_hz - c.placed_f2_hz);
    EXPECT_EQ(CheckPlacement(placed), "");
  }
}

// Close primaries: the noise bins above 2f1-f2 step over f1 and f2.
TEST(NoiseBins, TakeTheNearestBinsThatHoldNoPrimary) {
  const PlacedPrimaries placed{.f1_bin = 41, .f2_bin = 44, .dp_bin = 38};
  EXPECT_EQ(NoiseBins(placed), (std::vector<int>{33, 34, 35, 36, 37, 39, 40, 42, 43, 45}));
  const std::vector<BinKind> kinds = BinKinds(placed);
  const Band band = BandOf(placed);
  EXPECT_EQ(band.first, 33 - kBandMarginBins);
  EXPECT_EQ(band.last, 45 + kBandMarginBins);
  EXPECT_EQ(kinds[41 - band.first], BinKind::kF1);
  EXPECT_EQ(kinds[44 - band.first], BinKind::kF2);
  EXPECT_EQ(kinds[38 - band.first], BinKind::kDp);
}

TEST(CheckPlacement, RefusesPrimariesOnOneBinAndBandsOutsideTheSpectrum) {
  EXPECT_NE(CheckPlacement(PlacePrimaries(1000.0, 1.01)).find("same 50 Hz bin"), std::string::npos);
  EXPECT_EQ(CheckPlacement(PlacePrimaries(25300.0, 1.22)),
            "f2 = 25300 Hz puts the recorded bins above 25550 Hz, the highest below half the "
            "sample rate");
  EXPECT_EQ(CheckPlacement(PlacePrimaries(500.0, 1.5)),
            "f2 = 500 Hz puts the noise bins of 2f1-f2 = 200 Hz below 50 Hz");
  // A low f2 keeps its noise bins; the picture's margin stops above 0 Hz.
  const PlacedPrimaries low = PlacePrimaries(1000.0, 1.22);
  EXPECT_EQ(CheckPlacement(low), "");
  EXPECT_EQ(BandOf(low).first, 1);
}

}  // namespace
}  // namespace tartini::probe
