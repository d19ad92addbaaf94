#include "render_replay.h"

#include <algorithm>
#include <cstdint>
#include <ostream>
#include <string>
#include <utility>

#include "wave/wave_state.h"

namespace {

std::uint64_t TicksToRun(std::uint64_t ticks, const FrameSink* frames) {
  if (frames != nullptr || ticks <= 1 + kPhaseSteps) return ticks;
  return 1 + (ticks - 1) % kPhaseSteps;
}

// Prints the text of the error box an action ended with; returns whether it succeeded.
bool Succeeded(const std::string& error_text, std::ostream& err) {
  if (error_text.empty()) return true;
  err << error_text << '\n';
  return false;
}

// Gives the ticks one after the other; returns false when one failed.
bool RunTicks(std::uint64_t ticks, RenderWindow& window, FrameSink* frames, std::ostream& err) {
  WindowSession& session = window.session();
  for (std::uint64_t left = TicksToRun(ticks, frames); left > 0; --left) {
    const std::uint64_t drawn = session.frames_drawn();
    if (!Succeeded(session.Tick(), err)) return false;
    // A tick that draws nothing changes nothing, so the ticks after it would draw nothing
    // either.
    if (session.frames_drawn() == drawn) return true;
    if (frames != nullptr) frames->AddFrame(window.picture());
  }
  return true;
}

// The session's answer to one action other than ticks.
std::string Apply(const RenderAction& action, WindowSession& session) {
  switch (action.kind) {
    case RenderActionKind::kView:
      return session.StartView(action.view);
    case RenderActionKind::kPause:
      return session.Pause();
    case RenderActionKind::kClear:
      return session.Clear();
    case RenderActionKind::kTicks:
      break;
  }
  return "";
}

}  // namespace

bool ReplayActions(const std::vector<RenderAction>& actions, RenderWindow& window,
                   FrameSink* frames, std::ostream& err) {
  bool all_succeeded = true;
  for (const RenderAction& action : actions) {
    const bool succeeded = action.kind == RenderActionKind::kTicks
                               ? RunTicks(action.ticks, window, frames, err)
                               : Succeeded(Apply(action, window.session()), err);
    all_succeeded = succeeded && all_succeeded;
  }
  return all_succeeded;
}

std::uint64_t MostFrames(const std::vector<RenderAction>& actions) {
  bool may_run = false;  // the timer can be running here
  bool may_stop = true;  // the timer can be stopped here
  std::uint64_t frames = 0;
  for (const RenderAction& action : actions) {
    switch (action.kind) {
      case RenderActionKind::kView:
        // Every view starts the timer; only the Source view can fail and leave it as it was.
        may_stop = action.view == dmSource && may_stop;
        may_run = true;
        break;
      case RenderActionKind::kTicks:
        if (may_run) frames += std::min(action.ticks, UINT64_MAX - frames);
        break;
      case RenderActionKind::kPause:
        std::swap(may_run, may_stop);
        break;
      case RenderActionKind::kClear:
        may_run = false;
        may_stop = true;
        break;
    }
  }
  return frames;
}
