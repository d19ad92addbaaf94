#include "display/view_values.h"

#include "display/pixel_rows.h"

// --- Envelopes ---------------------------------------------------------------------------------

long double Wave1Magnitude(int x) {
  return CAbs(Velo1[x]);
}
long double Wave2Magnitude(int x) {
  return CAbs(Velo2[x]);
}
long double SumMagnitude(int x) {
  return static_cast<long double>(CAbs(Velo1[x])) + CAbs(Velo2[x]);
}
long double SumCubeMagnitude(int x) {
  const long double sum = static_cast<double>(SumMagnitude(x));
  return static_cast<double>(sum * sum * sum);
}
long double SourceMagnitude(int x) {
  return CAbs(Source[x]);
}
long double DPMagnitude(int x) {
  return CAbs(VeloDP[x]);
}

// --- Curves ------------------------------------------------------------------------------------

namespace {

// Re(z * phasor), computed in extended precision and rounded to a double once.
double RealOfProduct(const TComplex& z, const TComplex& phasor) {
  return static_cast<double>(static_cast<long double>(z.re) * phasor.re -
                             static_cast<long double>(z.im) * phasor.im);
}

// The sum of both waves, its four products added in extended precision in this order and
// rounded to a double once.
double SumOfWaves(int x) {
  const TComplex& p1 = PhaseTable[Phase1];
  const TComplex& p2 = PhaseTable[Phase2];
  const long double sum = ((static_cast<long double>(Velo1[x].re) * p1.re -
                            static_cast<long double>(Velo1[x].im) * p1.im) +
                           static_cast<long double>(Velo2[x].re) * p2.re) -
                          static_cast<long double>(Velo2[x].im) * p2.im;
  return static_cast<double>(sum);
}

double Cube(double h) {
  const long double wide = h;
  return static_cast<double>(wide * wide * wide);
}

template <typename Value>
void FillRows(CurveRows& rows, double scale, Value value) {
  const long double wide_scale = scale;
  for (int x = 0; x < kShownPlaces; ++x) {
    const long double scaled = static_cast<long double>(value(x)) * wide_scale;
    rows[x] = RowOf(Baseline, scaled);
  }
}

void FillWaveRows(CurveRows& rows, const TWaveTable& table, int phase, double scale) {
  const TComplex& phasor = PhaseTable[phase];
  FillRows(rows, scale, [&](int x) { return RealOfProduct(table[x], phasor); });
}

}  // namespace

void Wave1Rows(CurveRows& rows, double scale) {
  FillWaveRows(rows, Velo1, Phase1, scale);
}
void Wave2Rows(CurveRows& rows, double scale) {
  FillWaveRows(rows, Velo2, Phase2, scale);
}
void SumRows(CurveRows& rows, double scale) {
  FillRows(rows, scale, SumOfWaves);
}
void SumCubeRows(CurveRows& rows, double scale) {
  FillRows(rows, scale, [](int x) { return Cube(SumOfWaves(x)); });
}
void SourceRows(CurveRows& rows, double scale) {
  FillWaveRows(rows, Source, PhaseDP, scale);
}
void DPRows(CurveRows& rows, double scale) {
  FillWaveRows(rows, VeloDP, PhaseDP, scale);
}
