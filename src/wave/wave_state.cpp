#include "wave/wave_state.h"

#include <cmath>

#include "platform/failure.h"

TWaveTable Velo1{};
TWaveTable Velo2{};
TWaveTable Source{};
TWaveTable VeloDP{};
TPhaseTable PhaseTable{};
double SourceScale = 1.0;

TDrawMode DrawMode = dmNone;
int Phase1 = 0;
int Phase2 = 0;
int PhaseDP = 0;
int Step1 = 0;
int Step2 = 0;
int StepDP = 0;
bool FirstFrame = false;
int Baseline = 0;

void BuildPhaseTable() {
  // The angle grows by repeated addition of the double nearest pi/32, not as k * s: the last
  // bits of the later phasors depend on it.
  constexpr double kStep = 0x1.921fb54442d18p-4;
  double x = -kStep;
  for (TComplex& phasor : PhaseTable) {
    x = x + kStep;
    phasor.re = std::cos(x);
    phasor.im = std::sin(x);
  }
}

namespace {

void RequireFinite(const TComplex& z) {
  if (!std::isfinite(z.re) || !std::isfinite(z.im)) throw Failure(kMsgFloatOverflow);
}

}  // namespace

void ComputeSource() {
  for (int i = 0; i < kShownPlaces; ++i) {
    TComplex square;
    CMul(Velo1[i], Velo1[i], square);
    RequireFinite(square);
    TComplex product;
    CMulConj(square, Velo2[i], product);
    RequireFinite(product);
    if (SourceScale != 1.0) {
      product = {product.re * SourceScale, product.im * SourceScale};
      RequireFinite(product);
    }
    Source[i] = product;
  }
}

void AdvancePhase(int& index, int step) {
  index = (index + step) % kPhaseSteps;
}

void ResetWaveState() {
  Velo1 = {};
  Velo2 = {};
  Source = {};
  SourceScale = 1.0;
  VeloDP = {};
  PhaseTable = {};
  DrawMode = dmNone;
  Phase1 = Phase2 = PhaseDP = 0;
  Step1 = Step2 = StepDP = 0;
  FirstFrame = false;
  Baseline = 0;
}
