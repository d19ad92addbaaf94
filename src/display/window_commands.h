#pragma once

#include <string>

#include "display/timer_switch.h"
#include "platform/surface.h"

// The commands of the window that touch the drawing area without drawing waves, as its session
// runs them for every front end and the render command.

// Fills the image area of the given size (at start-up the raster's size) with silver.
void ClearImage(Surface& surface, int width, int height);

// Pause: the timer runs if it was stopped and stops if it ran; the curve on the surface stays.
void TogglePause(TimerSwitch& timer);

// Timer: the interval in milliseconds that the text typed into its dialog asks for, converted
// as a signed 32-bit integer and limited to kMinTimerIntervalMs..kMaxTimerIntervalMs. Text that
// is no integer fails with the conversion's Failure.
int TimerIntervalFromText(const std::string& text);

// Clear: stops the timer and wipes the image area silver. The view, its phases and FirstFrame
// stay, so a later Pause resumes the view with one stale curve left on the silver.
void StopAndClear(Surface& surface, TimerSwitch& timer, int width, int height);
