#include "display/frame.h"

#include "display/pixel_rows.h"
#include "display/view_table.h"

namespace {

void AdvanceViewPhases(const ViewRecord& view) {
  for (int i = 0; i < view.phase_count; ++i)
    AdvancePhase(*view.phases[i].phase, *view.phases[i].step);
}

void DrawCurveOfView(Surface& surface, TDrawMode mode) {
  CurveRows rows;
  ComputeCurveRows(mode, rows);
  DrawCurve(surface, rows);
}

}  // namespace

void ComputeCurveRows(TDrawMode mode, CurveRows& rows) {
  if (!IsView(mode)) {
    rows.fill(Baseline);
    return;
  }
  const ViewRecord& view = ViewOf(mode);
  view.curve(rows, view.curve_scale);
}

void DrawCurve(Surface& surface, const CurveRows& rows) {
  surface.MoveTo(0, Baseline);
  for (int x = 0; x < kShownPlaces; ++x) surface.LineTo(x, rows[x]);
}

void XorCurve(Surface& surface, TDrawMode mode) {
  surface.SetPenMode(PenMode::kXor);
  surface.SetPenColour(ViewOf(mode).curve_colour);
  DrawCurveOfView(surface, mode);
}

void DrawFrame(Surface& surface) {
  Baseline = kZeroLine;
  surface.SetPenMode(PenMode::kXor);
  if (!IsView(DrawMode)) return;
  const ViewRecord& view = ViewOf(DrawMode);
  surface.SetPenColour(view.curve_colour);
  if (!FirstFrame) {
    DrawCurveOfView(surface, DrawMode);
    AdvanceViewPhases(view);
  }
  FirstFrame = false;
  DrawCurveOfView(surface, DrawMode);
}
