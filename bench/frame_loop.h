#pragma once

// What the native and the WebAssembly frame benchmarks both time: a frame of a running view,
// and its floor, the same segments XOR-drawn from rows computed beforehand.

#include <cstddef>
#include <vector>

#include "display/frame.h"
#include "display/timer_switch.h"
#include "display/view_table.h"
#include "display/views.h"
#include "display/window_commands.h"
#include "display/window_numbers.h"
#include "platform/surface.h"
#include "wave/wave_state.h"

// A silver raster with the view started and its first frame drawn, as after the first tick.
struct RunningView {
  explicit RunningView(TDrawMode draw_mode) : surface(kImageWidth, kImageHeight) {
    ClearImage(surface, kImageWidth, kImageHeight);
    StartView(draw_mode, surface, timer);
    DrawFrame(surface);
  }
  Surface surface;
  FlagTimer timer;
};

// The rows of one period of the view's frames on a running view, the XOR pen in the curve's
// colour: each Step() then erases one curve and draws the next, as a frame does.
class FrameFloor {
 public:
  explicit FrameFloor(TDrawMode draw_mode) : view_(draw_mode), period_(kPhaseSteps) {
    for (CurveRows& rows : period_) {
      ComputeCurveRows(draw_mode, rows);
      DrawFrame(view_.surface);  // only to advance the phases as the frames do
    }
    view_.surface.SetPenMode(PenMode::kXor);
    view_.surface.SetPenColour(ViewOf(draw_mode).curve_colour);
  }

  void Step() {
    DrawCurve(view_.surface, period_[frame_]);
    frame_ = (frame_ + 1) % period_.size();
    DrawCurve(view_.surface, period_[frame_]);
  }
  const Surface& surface() const { return view_.surface; }

 private:
  RunningView view_;
  std::vector<CurveRows> period_;
  std::size_t frame_ = 0;
};
