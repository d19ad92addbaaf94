#pragma once

#include "platform/surface.h"

// The colour a curve of the given pen shows where it crosses ground: the views draw their
// curves with XOR, so one pen shows one colour on the background and another inside a band.
Rgb CurveOver(Rgb ground, Rgb pen);
