#pragma once

#include <cstdint>
#include <iosfwd>
#include <vector>

#include "display/timer_switch.h"
#include "platform/surface.h"
#include "render_actions.h"

// Receives the picture after every tick that ran.
class FrameSink {
 public:
  virtual void AddFrame(const Surface& surface) = 0;

 protected:
  ~FrameSink() = default;
};

// Applies the actions in order as the window would: a view click starts that view, Pause
// toggles the timer, Clear stops it and wipes the whole raster silver, and a tick draws a
// frame only while the timer runs. An action that fails in the window (the Source view on an
// overflow) prints the text of its error box on err, and the replay goes on.
//
// Without a frame sink, a long run of ticks is shortened by whole multiples of 64 after its
// first tick: every phase then comes back and the erase-and-draw pairs cancel, so the surface
// and the state end exactly as after the full run.
//
// Returns false when an action failed.
bool ReplayActions(const std::vector<RenderAction>& actions, Surface& surface, TimerSwitch& timer,
                   FrameSink* frames, std::ostream& err);

// The most frames the actions can make, without drawing: a tick makes one while the timer
// runs. Exact unless a Source click may have failed (it then leaves the timer as it was), in
// which case it counts as if the timer could run either way. Saturates at the largest value.
std::uint64_t MostFrames(const std::vector<RenderAction>& actions);
