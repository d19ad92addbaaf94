#pragma once

#include <vector>

namespace tartini::cochlea {

// The outer hair cells' compression N(xi) of the local displacement xi, in units of the
// saturation displacement xi_s: linear below it and a power law above it, through a soft knee
// of sharpness q,
//   N(u) = u (1 + |u|^q)^(-(1 - nu) / q),   N'(u) = (1 + |u|^q)^(-(1 - nu) / q - 1) (1 + nu |u|^q),
// so that the cells' pressure keeps growing as |u|^nu where a hard saturation would stop. The
// soft knee makes the 2f1-f2 part of small motions of the order 1 + q in their amplitudes.
inline constexpr double kCompressionExponent = 0.25;  // nu
inline constexpr double kKneeSharpness = 1.5;         // q

double CellCompression(double u);
double CellCompressionSlope(double u);

// The compression driven by two tones, u = a1 cos(theta1) + a2 cos(theta2) in units of xi_s.
// Tabulated once over the amplitudes (logarithmically, 1e-3 to 1e5) and read by bilinear
// interpolation:
//   Fundamental        the two-tone describing function at tone 1: its component at theta1
//                      divided by a1 (1 for small amplitudes, falling as tone 1 or tone 2
//                      drives the cell into compression);
//   MeanSlope          the mean of N' over the motion: the small-signal gain that a weak third
//                      tone sees;
//   DistortionPart     the amplitude of the component at 2 theta1 - theta2 (in units of xi_s);
//                      it is real because N is odd, so its phase is 2 phi1 - phi2.
class CellSaturation {
 public:
  // Where an amplitude lies along a side of the tables (a logarithm): found once per amplitude
  // and read in as many tables as the caller needs.
  struct Position {
    double step = 0.0;
  };
  static Position Locate(double amplitude);

  double Fundamental(Position a1, Position a2) const { return Read(fundamental_, a1, a2); }
  double MeanSlope(Position a1, Position a2) const { return Read(mean_slope_, a1, a2); }
  double DistortionPart(Position a1, Position a2) const { return Read(distortion_, a1, a2); }

  double Fundamental(double a1, double a2) const { return Fundamental(Locate(a1), Locate(a2)); }
  double MeanSlope(double a1, double a2) const { return MeanSlope(Locate(a1), Locate(a2)); }
  double DistortionPart(double a1, double a2) const {
    return DistortionPart(Locate(a1), Locate(a2));
  }

  // The tables, computed on first use.
  static const CellSaturation& Tables();
  // A fresh computation of the tables, which Tables() does once: for timing it.
  static CellSaturation Compute() { return CellSaturation(); }

 private:
  CellSaturation();
  double Read(const std::vector<double>& table, Position a1, Position a2) const;

  std::vector<double> fundamental_;
  std::vector<double> mean_slope_;
  std::vector<double> distortion_;
};

}  // namespace tartini::cochlea
