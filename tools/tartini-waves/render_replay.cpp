#include "render_replay.h"

#include <ostream>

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
