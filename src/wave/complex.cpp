#include "wave/complex.h"

#include "wave/extended_real.h"

double CAbs(const TComplex& z) {
  const ExtendedReal re = z.re;
  const ExtendedReal im = z.im;
  return static_cast<double>(Sqrt(re * re + im * im));
}

void CMul(const TComplex& a, const TComplex& b, TComplex& out) {
  const ExtendedReal are = a.re, aim = a.im, bre = b.re, bim = b.im;
  const double re = static_cast<double>(are * bre - aim * bim);
  const double im = static_cast<double>(bre * aim + are * bim);
  out.re = re;
  out.im = im;
}

void CMulConj(const TComplex& a, const TComplex& b, TComplex& out) {
  const ExtendedReal are = a.re, aim = a.im, bre = b.re, bim = b.im;
  const double re = static_cast<double>(are * bre + aim * bim);
  const double im = static_cast<double>(bre * aim - are * bim);
  out.re = re;
  out.im = im;
}
