#pragma once

#include <complex>

// A complex amplitude: the velocity of a wave at one place, as a phasor. The tables and the
// display hold these, with the operations below.
struct TComplex {
  double re = 0.0;
  double im = 0.0;
};

// The same number for computing with the standard library's operators and functions, as the
// cochlea model does before it stores a wave as a table of TComplex.
using Complex = std::complex<double>;

// The modulus. Computed with an extended-precision intermediate so that it never overflows
// while the true modulus is a finite double.
double CAbs(const TComplex& z);

// out = a * b. Both operands are read completely before out is written, so out may be a or b
// (CMul(z, z, z) squares z in place).
void CMul(const TComplex& a, const TComplex& b, TComplex& out);

// out = a * conj(b), with the same aliasing guarantee as CMul.
void CMulConj(const TComplex& a, const TComplex& b, TComplex& out);
