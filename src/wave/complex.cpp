#include "wave/complex.h"

#include <cmath>

double CAbs(const TComplex& z) {
  const long double re = z.re;
  const long double im = z.im;
  return static_cast<double>(std::sqrt(re * re + im * im));
}

void CMul(const TComplex& a, const TComplex& b, TComplex& out) {
  const long double are = a.re, aim = a.im, bre = b.re, bim = b.im;
  const double re = static_cast<double>(are * bre - aim * bim);
  const double im = static_cast<double>(bre * aim + are * bim);
  out.re = re;
  out.im = im;
}

void CMulConj(const TComplex& a, const TComplex& b, TComplex& out) {
  const long double are = a.re, aim = a.im, bre = b.re, bim = b.im;
  const double re = static_cast<double>(are * bre + aim * bim);
  const double im = static_cast<double>(bre * aim - are * bim);
  out.re = re;
  out.im = im;
}
