#include "render_replay.h"

#include <algorithm>
#include <cstdint>
#include <ostream>
#include <utility>

#include "display/frame.h"
#include "display/views.h"
#include "display/window_commands.h"
#include "platform/failure.h"
#include "wave/wave_state.h"

namespace {

std::uint64_t TicksToRun(std::uint64_t ticks, const FrameSink* frames) {
  if (frames != nullptr || ticks <= 1 + kPhaseSteps) return ticks;
  return 1 + (ticks - 1) % kPhaseSteps;
}

void RunTicks(std::uint64_t ticks, Surface& surface, const TimerSwitch& timer, FrameSink* frames) {
  // A frame never stops the timer, so a stopped timer stays stopped for the whole run.
  if (!timer.IsRunning()) return;
  for (std::uint64_t left = TicksToRun(ticks, frames); left > 0; --left) {
    DrawFrame(surface);
    if (frames != nullptr) frames->AddFrame(surface);
  }
}

}  // namespace

bool ReplayActions(const std::vector<RenderAction>& actions, Surface& surface, TimerSwitch& timer,
                   FrameSink* frames, std::ostream& err) {
  bool all_succeeded = true;
  for (const RenderAction& action : actions) {
    switch (action.kind) {
      case RenderActionKind::kView:
        try {
          StartView(action.view, surface, timer);
        } catch (const Failure& failure) {
          err << BoxText(failure.what()) << '\n';
          all_succeeded = false;
        }
        break;
      case RenderActionKind::kTicks:
        RunTicks(action.ticks, surface, timer, frames);
        break;
      case RenderActionKind::kPause:
        TogglePause(timer);
        break;
      case RenderActionKind::kClear:
        StopAndClear(surface, timer, surface.width(), surface.height());
        break;
    }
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
