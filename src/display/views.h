#pragma once

#include "display/envelope.h"
#include "display/timer_switch.h"
#include "platform/surface.h"

// The six views, one per drawing button of the window. Each stops the timer, draws the
// view's envelope as a band of vertical lines around the zero line (over whatever the surface
// shows), selects the view in DrawMode, resets the phases it animates, sets FirstFrame and
// starts the timer again, so the first frame comes one full interval later.
//
// Only the Source view can fail: it first recomputes Source from Velo1 and Velo2, and a
// product that does not fit a double throws Failure("Gleitkommaüberlauf") before DrawMode, the
// timer or the surface have changed.

void StartWave1View(Surface& surface, TimerSwitch& timer);    // "| F1 >"
void StartWave2View(Surface& surface, TimerSwitch& timer);    // "| F2 >"
void StartSumView(Surface& surface, TimerSwitch& timer);      // "Sum"
void StartSumCubeView(Surface& surface, TimerSwitch& timer);  // "Sum^3"
void StartSourceView(Surface& surface, TimerSwitch& timer);   // "Source"
void StartDPView(Surface& surface, TimerSwitch& timer);       // "| 2F1-F2 >"

// The view of DrawMode value draw_mode (dmWave1 .. dmDP); any other value does nothing.
void StartView(int draw_mode, Surface& surface, TimerSwitch& timer);

// A view's band: the envelope quantity, its scale and its colour.
struct ViewBand {
  EnvelopeQuantity envelope;
  double scale;
  Rgb colour;
};

// The band of the view draw_mode (dmWave1 .. dmDP).
ViewBand BandOf(int draw_mode);
