#include "display/views.h"

#include "display/colors.h"
#include "display/envelope.h"
#include "display/pixel_rows.h"
#include "display/view_scales.h"
#include "wave/wave_state.h"

namespace {

constexpr int kStep1 = 10;
constexpr int kStep2 = 12;
constexpr int kStepDP = 8;  // 2 * kStep1 - kStep2, the phase rate of Velo1^2 * conj(Velo2)

ExtendedReal Wave1Magnitude(int x) {
  return CAbs(Velo1[x]);
}
ExtendedReal Wave2Magnitude(int x) {
  return CAbs(Velo2[x]);
}
ExtendedReal SumMagnitude(int x) {
  return ExtendedReal(CAbs(Velo1[x])) + CAbs(Velo2[x]);
}
ExtendedReal SumCubeMagnitude(int x) {
  const ExtendedReal sum = static_cast<double>(SumMagnitude(x));
  return static_cast<double>(sum * sum * sum);
}
ExtendedReal SourceMagnitude(int x) {
  return CAbs(Source[x]);
}
ExtendedReal DPMagnitude(int x) {
  return CAbs(VeloDP[x]);
}

void ResetWave1Phase() {
  Phase1 = 0;
  Step1 = kStep1;
}
void ResetWave2Phase() {
  Phase2 = 0;
  Step2 = kStep2;
}
void ResetBothPhases() {
  ResetWave1Phase();
  ResetWave2Phase();
}
void ResetDPPhase() {
  PhaseDP = 0;
  StepDP = kStepDP;
}

struct View {
  int draw_mode;
  ViewBand band;
  void (*reset_phases)();
};

constexpr View kWave1{dmWave1, {Wave1Magnitude, kWaveBandScale, kGreen}, ResetWave1Phase};
constexpr View kWave2{dmWave2, {Wave2Magnitude, kWaveBandScale, kGreen}, ResetWave2Phase};
constexpr View kSum{dmSum, {SumMagnitude, kSumScale, kGreen}, ResetBothPhases};
constexpr View kSumCube{dmSumCube, {SumCubeMagnitude, kSumCubeScale, kRed}, ResetBothPhases};
constexpr View kSource{dmSource, {SourceMagnitude, kSourceScale, kWhite}, ResetDPPhase};
constexpr View kDP{dmDP, {DPMagnitude, kDPScale, kRed}, ResetDPPhase};

void Start(const View& view, Surface& surface, TimerSwitch& timer) {
  DrawMode = view.draw_mode;
  timer.Stop();
  Baseline = kZeroLine;
  DrawEnvelope(surface, view.band.envelope, view.band.scale, view.band.colour);
  view.reset_phases();
  FirstFrame = true;
  timer.Start();
}

}  // namespace

void StartWave1View(Surface& surface, TimerSwitch& timer) {
  Start(kWave1, surface, timer);
}
void StartWave2View(Surface& surface, TimerSwitch& timer) {
  Start(kWave2, surface, timer);
}
void StartSumView(Surface& surface, TimerSwitch& timer) {
  Start(kSum, surface, timer);
}
void StartSumCubeView(Surface& surface, TimerSwitch& timer) {
  Start(kSumCube, surface, timer);
}
void StartDPView(Surface& surface, TimerSwitch& timer) {
  Start(kDP, surface, timer);
}

void StartSourceView(Surface& surface, TimerSwitch& timer) {
  // Source must reflect the current primaries; when it cannot be computed nothing else changes.
  ComputeSource();
  Start(kSource, surface, timer);
}

void StartView(int draw_mode, Surface& surface, TimerSwitch& timer) {
  switch (draw_mode) {
    case dmWave1:
      return StartWave1View(surface, timer);
    case dmWave2:
      return StartWave2View(surface, timer);
    case dmSum:
      return StartSumView(surface, timer);
    case dmSumCube:
      return StartSumCubeView(surface, timer);
    case dmSource:
      return StartSourceView(surface, timer);
    case dmDP:
      return StartDPView(surface, timer);
    default:
      return;
  }
}

ViewBand BandOf(int draw_mode) {
  switch (draw_mode) {
    case dmWave2:
      return kWave2.band;
    case dmSum:
      return kSum.band;
    case dmSumCube:
      return kSumCube.band;
    case dmSource:
      return kSource.band;
    case dmDP:
      return kDP.band;
    default:
      return kWave1.band;
  }
}
