#pragma once

#include <vector>

// A tick of the place scale under the drawing: a whole millimetre from the stapes, at the pixel
// column that shows it.
struct PlaceTick {
  int mm = 0;
  int column = 0;
  bool labelled = false;  // every fifth millimetre carries its number
};

// The place scale along the drawing: a tick at every whole millimetre from the stapes that a
// shown column reaches, at the column of the table entry nearest that place (column x shows
// entry x; the model's entries lie entry_mm apart along the partition).
std::vector<PlaceTick> PlaceScale(double entry_mm);
