#pragma once

#include "display/timer_switch.h"
#include "platform/surface.h"
#include "wave/wave_state.h"

// Starts the view mode, as its drawing button does: stops the timer, draws the view's envelope
// as a band of vertical lines around the zero line (over whatever the surface shows), selects
// the view in DrawMode, resets the phases it animates, sets FirstFrame and starts the timer
// again, so the first frame comes one full interval later. A mode that is no view does nothing.
//
// Only the Source view can fail: it first recomputes Source from Velo1 and Velo2, and a
// product that does not fit a double throws Failure("Gleitkommaüberlauf") before DrawMode, the
// timer or the surface have changed.
void StartView(TDrawMode mode, Surface& surface, TimerSwitch& timer);
