#pragma once

#include <vector>

#include "cochlea/cochlea_model.h"

namespace tartini::cochlea {

// The partition's cubic nonlinearity: besides Z V it exerts the pressure gamma(x) v^3, a
// damping that grows with the square of the velocity. gamma_i = r_i / v_sat^2, so the cubic
// term equals the linear resistance at the velocity v_sat.
std::vector<double> CubicCoefficients(const Partition& partition, double saturation_velocity);

// The part of gamma v^3 at 2 omega1 - omega2 when v is the sum of the two primary waves:
//   F_i = (3/4) gamma_i V1_i^2 conj(V2_i).
std::vector<Complex> DistortionSource(const std::vector<double>& gamma,
                                      const std::vector<Complex>& v1,
                                      const std::vector<Complex>& v2);

// How large the cubic pressure can get against the linear one: at any moment
// |gamma v^3| / |r v| = (v / v_sat)^2 <= ((|V1| + |V2|) / v_sat)^2, and the resistive pressure
// r v is never more than the whole linear pressure. Returns the largest such bound over the
// places. Treating the cubic term as a perturbation (no feedback of the distortion on the
// primaries, no suppression) is accurate to about this fraction.
double CubicToLinearBound(const std::vector<Complex>& v1, const std::vector<Complex>& v2,
                          double saturation_velocity);

}  // namespace tartini::cochlea
