#include "display/place_scale.h"

#include <cmath>

#include "wave/wave_state.h"

std::vector<PlaceTick> PlaceScale(double entry_mm) {
  constexpr int kLabelledEveryMm = 5;
  std::vector<PlaceTick> ticks;
  for (int mm = 0;; ++mm) {
    const long column = std::lround(mm / entry_mm);
    if (column >= kShownPlaces) break;
    ticks.push_back({mm, static_cast<int>(column), mm % kLabelledEveryMm == 0});
  }
  return ticks;
}
