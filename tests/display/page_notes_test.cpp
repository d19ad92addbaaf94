// What the page shows around the drawing from the core: the place scale under it and the
// colours the captions name.
#include <gtest/gtest.h>

#include <vector>

#include "display/colours.h"
#include "display/curve_colour.h"
#include "display/place_scale.h"
#include "wave/wave_state.h"

namespace {

// The model's 633 entries over 35 mm: a tick a millimetre, every fifth labelled, up to the last
// millimetre a shown column reaches.
TEST(PlaceScale, TicksAtTheColumnsOfWholeMillimetres) {
  const std::vector<PlaceTick> ticks = PlaceScale(35.0 / 633);
  ASSERT_EQ(ticks.size(), 35u);
  const PlaceTick expected[] = {{0, 0, true}, {1, 18, false}, {5, 90, true}, {34, 615, false}};
  for (const PlaceTick& tick : expected) {
    SCOPED_TRACE(tick.mm);
    EXPECT_EQ(ticks[tick.mm].column, tick.column);
    EXPECT_EQ(ticks[tick.mm].labelled, tick.labelled);
  }
  // A coarser table ends where its next millimetre would lie beyond the drawing.
  const std::vector<PlaceTick> coarse = PlaceScale(0.5);
  EXPECT_EQ(coarse.back().column, kShownPlaces - 2);
}

// The curves are drawn with XOR: one pen shows one colour on the background, another in a band.
TEST(CurveOver, ShowsThePenXoredWithTheGround) {
  EXPECT_EQ(CurveOver(kSilver, kOrange), (Rgb{63, 64, 192}));
  EXPECT_EQ(CurveOver(kGreen, kOrange), (Rgb{255, 0, 0}));
  EXPECT_EQ(CurveOver(kRed, kLime), (Rgb{255, 255, 0}));
}

}  // namespace
