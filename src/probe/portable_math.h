#pragma once

// Logarithms, exponentials and the phasor of an angle computed with +, -, *, / and exact
// scalings by powers of two only, which IEEE 754 rounds the same on every platform: the
// system's libm (natively) and the page's differ in the last bits of log, exp and cos, and the
// recording must have the same bits in both. Relative errors are below 1e-14.

namespace tartini::probe {

// The natural logarithm of a positive finite x.
double NaturalLog(double x);
// e^x for |x| below about 700.
double Exponential(double x);
// 10 log10(ratio) of a positive power ratio, and the power ratio of decibels.
double PowerDecibels(double ratio);
double PowerRatio(double decibels);

// cos and sin of 2 pi cycles, for cycles within [-1, 1].
struct Phasor {
  double cos = 1.0;
  double sin = 0.0;
};
Phasor PhasorOfCycles(double cycles);

}  // namespace tartini::probe
