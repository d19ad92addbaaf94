#include "display/view_values.h"

#include "display/pixel_rows.h"

// --- Envelopes ---------------------------------------------------------------------------------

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

// --- Curves ------------------------------------------------------------------------------------

namespace {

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

}  // namespace

void Wave1Rows(CurveRows& rows, double scale) {
  FillWaveRows(rows, Velo1, Phase1, scale);
}
void Wave2Rows(CurveRows& rows, double scale) {
  FillWaveRows(rows, Velo2, Phase2, scale);
}
void SumRows(CurveRows& rows, double scale) {
  FillRows(rows, scale, []<typename E>(int x) { return SumOfWaves<E>(x); });
}
void SumCubeRows(CurveRows& rows, double scale) {
  FillRows(rows, scale, []<typename E>(int x) { return Cube(SumOfWaves<E>(x)); });
}
void SourceRows(CurveRows& rows, double scale) {
  FillWaveRows(rows, Source, PhaseDP, scale);
}
void DPRows(CurveRows& rows, double scale) {
  FillWaveRows(rows, VeloDP, PhaseDP, scale);
}
