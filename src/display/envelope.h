#pragma once

#include "platform/surface.h"
#include "wave/extended_real.h"

// The envelope quantity e(x) of a view at column x, carried in extended precision so that a
// sum of two moduli reaches the scaling unrounded.
using EnvelopeQuantity = ExtendedReal (*)(int x);

// Draws a view's envelope over whatever the surface shows: with the pen in copy mode and the
// given colour, for every shown column x the vertical line from row Baseline - a to
// Baseline + a, where a = round(e(x) * scale), halves to even. The line covers rows
// Baseline - a .. Baseline + a - 1, so a column whose a is 0 gets no pixel.
void DrawEnvelope(Surface& surface, EnvelopeQuantity envelope, double scale, Rgb colour);
