#include "display/curve_colour.h"

Rgb CurveOver(Rgb ground, Rgb pen) {
  Surface pixel(1, 1);
  pixel.SetFillColour(ground);
  pixel.FillRect(0, 0, 1, 1);
  pixel.SetPenColour(pen);
  pixel.SetPenMode(PenMode::kXor);
  pixel.MoveTo(0, 0);
  pixel.LineTo(1, 0);
  return pixel.Pixel(0, 0);
}
