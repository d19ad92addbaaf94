// The render command's action list: words cut from the input, one per line. A list that parses
// is replayed on the window's session over a small raster and small synthetic tables, once with
// ordinary waves and once with extreme values (where the Source view fails with an overflow).
//
// The replay shortens long runs of ticks by whole turns of the phases when it keeps no frames.
// Each list is therefore replayed twice: as given without frames, and with every tick count
// capped to a bounded one of the same phase, keeping every frame. Both must end in the same
// picture and state, which also keeps every run bounded.
#include <algorithm>
#include <cfloat>
#include <cmath>
#include <numbers>
#include <sstream>
#include <string>
#include <vector>

#include "fuzz_support.h"
#include "platform/surface.h"
#include "render_actions.h"
#include "render_replay.h"
#include "support/animation_state.h"
#include "wave/wave_state.h"

namespace {

// Small, so that a tick paints few pixels: columns beyond it are clipped, and rows from the top
// to a little below the zero line (200) are kept.
constexpr int kWidth = 40;
constexpr int kHeight = 256;

// Longer lists and runs only repeat what shorter ones reach, at a cost in time: a tick on the
// instrumented build takes about half a millisecond.
constexpr std::size_t kMaxReplayedActions = 32;
constexpr std::uint64_t kMaxCappedTicks = 400;

void FillOrdinaryWaves() {
  for (int x = 0; x < kPlaces; ++x) {
    const double turn = 2.0 * std::numbers::pi * x / 23.0;
    Velo1[x] = {5.0 * std::cos(turn), -5.0 * std::sin(turn)};
    Velo2[x] = {-4.0 * std::sin(1.3 * turn), 4.0 * std::cos(1.3 * turn)};
    VeloDP[x] = {4e-4 * std::cos(0.7 * turn), 4e-4 * std::sin(0.7 * turn)};
  }
}

// Every eighth column holds values far beyond any pixel row, or beyond a double once squared;
// the others hold the smallest and signed zero values. Few columns jump across the raster, so a
// tick stays cheap.
void FillExtremeValues() {
  const double huge[] = {1e300, -DBL_MAX, 3e7, -1e10};
  const double tiny[] = {DBL_MIN, -DBL_TRUE_MIN, -0.0, 1e-310, -2.5};
  for (int x = 0; x < kPlaces; ++x) {
    const double* values = x % 8 == 0 ? huge : tiny;
    const int count = x % 8 == 0 ? 4 : 5;
    Velo1[x] = {values[x % count], values[(x + 1) % count]};
    Velo2[x] = {values[(x + 2) % count], values[(x + 3) % count]};
    VeloDP[x] = {values[(x + 3) % count], values[x / 8 % count]};
  }
}

class CountingSink final : public FrameSink {
 public:
  void AddFrame(const Surface&) override { ++frames; }
  std::uint64_t frames = 0;
};

// A count that leaves the phases where the full count leaves them: counts up to one turn plus
// the first tick run in full, longer ones keep their remainder after that first tick.
std::uint64_t CappedTicks(std::uint64_t ticks) {
  if (ticks <= 1 + kPhaseSteps) return ticks;
  return 1 + (ticks - 1) % kPhaseSteps + kPhaseSteps;
}

struct ReplayEnd {
  bool succeeded;
  std::string errors;
  AnimationState state;
  bool timer_running;
  Surface picture;
};

ReplayEnd Replay(const std::vector<RenderAction>& actions, void (*fill)(), FrameSink* frames) {
  ResetWaveState();
  BuildPhaseTable();
  fill();
  RenderWindow window(kWidth, kHeight);
  std::ostringstream errors;
  const bool succeeded = ReplayActions(actions, window, frames, errors);
  return {succeeded, errors.str(), AnimationState::Current(), window.timer().IsRunning(),
          window.picture()};
}

void CheckReplays(const std::vector<RenderAction>& actions, const std::vector<RenderAction>& capped,
                  void (*fill)()) {
  const ReplayEnd end = Replay(actions, fill, nullptr);
  CountingSink sink;
  const ReplayEnd end_every_tick = Replay(capped, fill, &sink);

  Require(end.succeeded == end_every_tick.succeeded && end.errors == end_every_tick.errors,
          "shortening the ticks changes the failures");
  Require(end.succeeded == end.errors.empty(), "a failure without its error box text");
  Require(end.state == end_every_tick.state && end.timer_running == end_every_tick.timer_running,
          "shortening the ticks changes the animation state");
  Require(std::ranges::equal(end.picture.Pixels(), end_every_tick.picture.Pixels()),
          "shortening the ticks changes the picture");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::vector<std::string> words = LinesAsWords(AsText(data, size));
  const RenderActionList list = ParseRenderActions(words);
  Require(list.error.empty() || list.actions.empty(), "an error that keeps actions");
  Require(!list.error.empty() || list.actions.size() == words.size(),
          "a word that is neither an action nor an error");
  if (!list.error.empty() || list.actions.size() > kMaxReplayedActions) return 0;

  std::vector<RenderAction> capped = list.actions;
  std::uint64_t capped_ticks = 0;
  for (RenderAction& action : capped) {
    action.ticks = CappedTicks(action.ticks);
    capped_ticks += action.ticks;
  }
  if (capped_ticks > kMaxCappedTicks) return 0;

  CheckReplays(list.actions, capped, FillOrdinaryWaves);
  CheckReplays(list.actions, capped, FillExtremeValues);
  ResetWaveState();
  return 0;
}
