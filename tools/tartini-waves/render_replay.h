#pragma once

#include <cstdint>
#include <iosfwd>
#include <vector>

#include "display/timer_switch.h"
#include "display/window_session.h"
#include "platform/surface.h"
#include "render_actions.h"

// The window as the render command drives it: the window's session over a drawing area of the
// asked size, with a timer whose ticks the replay gives.
class RenderWindow {
 public:
  RenderWindow(int width, int height) : area_(width, height), session_(area_, timer_) {}
  RenderWindow(const RenderWindow&) = delete;
  RenderWindow& operator=(const RenderWindow&) = delete;

  WindowSession& session() { return session_; }
  const Surface& picture() const { return area_.canvas(); }
  const TimerSwitch& timer() const { return timer_; }

 private:
  OwnRasterArea area_;
  FlagTimer timer_;
  WindowSession session_;
};

// Receives the picture after every tick that drew a frame.
class FrameSink {
 public:
  virtual void AddFrame(const Surface& surface) = 0;

 protected:
  ~FrameSink() = default;
};

// Gives the window's session the actions in order: a view click, the Pause and Clear buttons,
// timer ticks. An action that fails in the window (the Source view on an overflow) prints the
// text of its error box on err, and the replay goes on.
//
// Without a frame sink, a long run of ticks is shortened by whole multiples of 64 after its
// first tick: every phase then comes back and the erase-and-draw pairs cancel, so the surface
// and the state end exactly as after the full run.
//
// Returns false when an action failed.
bool ReplayActions(const std::vector<RenderAction>& actions, RenderWindow& window,
                   FrameSink* frames, std::ostream& err);

// The most frames the actions can make, without drawing: a tick makes one while the timer
// runs. Exact unless a Source click may have failed (it then leaves the timer as it was), in
// which case it counts as if the timer could run either way. Saturates at the largest value.
std::uint64_t MostFrames(const std::vector<RenderAction>& actions);
