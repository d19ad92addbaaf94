#include "display/frame.h"

#include "display/colors.h"
#include "display/pixel_rows.h"
#include "display/view_scales.h"
#include "wave/extended_real.h"

namespace {

bool IsView(int draw_mode) {
  return draw_mode >= dmWave1 && draw_mode <= dmDP;
}

// Re(z * phasor), computed in extended precision and rounded to a double once.
double RealOfProduct(const TComplex& z, const TComplex& phasor) {
  return static_cast<double>(ExtendedReal(z.re) * phasor.re - ExtendedReal(z.im) * phasor.im);
}

// The sum of both waves, its four products added in extended precision in this order and
// rounded to a double once.
double SumOfWaves(int x) {
  const TComplex& p1 = PhaseTable[Phase1];
  const TComplex& p2 = PhaseTable[Phase2];
  const ExtendedReal sum =
      ((ExtendedReal(Velo1[x].re) * p1.re - ExtendedReal(Velo1[x].im) * p1.im) +
       ExtendedReal(Velo2[x].re) * p2.re) -
      ExtendedReal(Velo2[x].im) * p2.im;
  return static_cast<double>(sum);
}

double Cube(double h) {
  const ExtendedReal wide = h;
  return static_cast<double>(wide * wide * wide);
}

template <typename Value>
void FillRows(CurveRows& rows, double scale, Value value) {
  const ExtendedReal wide_scale = scale;
  for (int x = 0; x < kShownPlaces; ++x) {
    const ExtendedReal scaled = ExtendedReal(value(x)) * wide_scale;
    rows[x] = RowOf(Baseline, scaled);
  }
}

void FillWaveRows(CurveRows& rows, const TWaveTable& table, int phase, double scale) {
  const TComplex& phasor = PhaseTable[phase];
  FillRows(rows, scale, [&](int x) { return RealOfProduct(table[x], phasor); });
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
      FillRows(rows, kSumScale, SumOfWaves);
      break;
    case dmSumCube:
      FillRows(rows, kSumCubeScale, [](int x) { return Cube(SumOfWaves(x)); });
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
