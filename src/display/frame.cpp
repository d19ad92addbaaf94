#include "display/frame.h"

#include "display/colors.h"
#include "display/pixel_rows.h"
#include "display/view_scales.h"
#include "wave/extended_real.h"

namespace {

bool IsView(int draw_mode) {
  return draw_mode >= dmWave1 && draw_mode <= dmDP;
}

// The curves' values are computed with any of the extended types E (see ScaledToPixels).

// Re(z * phasor), computed in extended precision and rounded to a double once.
template <typename E>
E RealOfProduct(const TComplex& z, const TComplex& phasor) {
  return RoundedToDouble(E(z.re) * phasor.re - E(z.im) * phasor.im);
}

// The sum of both waves, its four products added in extended precision in this order and
// rounded to a double once.
template <typename E>
E SumOfWaves(int x) {
  const TComplex& p1 = PhaseTable[Phase1];
  const TComplex& p2 = PhaseTable[Phase2];
  return RoundedToDouble(
      ((E(Velo1[x].re) * p1.re - E(Velo1[x].im) * p1.im) + E(Velo2[x].re) * p2.re) -
      E(Velo2[x].im) * p2.im);
}

template <typename E>
E Cube(const E& h) {
  return RoundedToDouble(h * h * h);
}

// value: a lambda template [&]<typename E>(int x) giving the curve's value at column x.
template <typename Value>
void FillRows(CurveRows& rows, double scale, const Value& value) {
  for (int x = 0; x < kShownPlaces; ++x) {
    const auto value_at_x = [&]<typename E>() { return value.template operator()<E>(x); };
    rows[x] = OffsetRow(Baseline, ScaledToPixels(value_at_x, scale));
  }
}

void FillWaveRows(CurveRows& rows, const TWaveTable& table, int phase, double scale) {
  const TComplex& phasor = PhaseTable[phase];
  FillRows(rows, scale, [&]<typename E>(int x) { return RealOfProduct<E>(table[x], phasor); });
}

void AdvanceViewPhases(int draw_mode) {
  switch (draw_mode) {
    case dmWave1:
      AdvancePhase(Phase1, Step1);
      break;
    case dmWave2:
      AdvancePhase(Phase2, Step2);
      break;
    case dmSum:
    case dmSumCube:
      AdvancePhase(Phase1, Step1);
      AdvancePhase(Phase2, Step2);
      break;
    case dmSource:
    case dmDP:
      AdvancePhase(PhaseDP, StepDP);
      break;
    default:
      break;
  }
}

void DrawCurveOfView(Surface& surface, int draw_mode) {
  CurveRows rows;
  ComputeCurveRows(draw_mode, rows);
  DrawCurve(surface, rows);
}

}  // namespace

void ComputeCurveRows(int draw_mode, CurveRows& rows) {
  switch (draw_mode) {
    case dmWave1:
      FillWaveRows(rows, Velo1, Phase1, kWaveCurveScale);
      break;
    case dmWave2:
      FillWaveRows(rows, Velo2, Phase2, kWaveCurveScale);
      break;
    case dmSum:
      FillRows(rows, kSumScale, []<typename E>(int x) { return SumOfWaves<E>(x); });
      break;
    case dmSumCube:
      FillRows(rows, kSumCubeScale, []<typename E>(int x) { return Cube(SumOfWaves<E>(x)); });
      break;
    case dmSource:
      FillWaveRows(rows, Source, PhaseDP, kSourceScale);
      break;
    case dmDP:
      FillWaveRows(rows, VeloDP, PhaseDP, kDPScale);
      break;
    default:
      rows.fill(Baseline);
      break;
  }
}

Rgb CurveColour(int draw_mode) {
  switch (draw_mode) {
    case dmSumCube:
    case dmDP:
      return kLime;
    case dmSource:
      return kPink;
    default:
      return kOrange;
  }
}

void DrawCurve(Surface& surface, const CurveRows& rows) {
  surface.MoveTo(0, Baseline);
  for (int x = 0; x < kShownPlaces; ++x) surface.LineTo(x, rows[x]);
}

void XorCurve(Surface& surface, int draw_mode) {
  surface.SetPenMode(PenMode::kXor);
  surface.SetPenColor(CurveColour(draw_mode));
  DrawCurveOfView(surface, draw_mode);
}

void DrawFrame(Surface& surface) {
  Baseline = kZeroLine;
  surface.SetPenMode(PenMode::kXor);
  if (!IsView(DrawMode)) return;
  surface.SetPenColor(CurveColour(DrawMode));
  if (!FirstFrame) {
    DrawCurveOfView(surface, DrawMode);
    AdvanceViewPhases(DrawMode);
  }
  FirstFrame = false;
  DrawCurveOfView(surface, DrawMode);
}
