#pragma once

#include <vector>

#include "cochlea/cochlea_parameters.h"
#include "wave/complex.h"

namespace tartini::cochlea {

// The cochlear partition on the grid: at node i (x_i = i * spacing) a mass m, a stiffness
// k_i = m * omega_cf(x_i)^2 (times the roughness factor) and a resistance
// r_i = delta * m * omega_cf(x_i), so that every place resonates at its characteristic
// frequency with the same relative damping.
struct Partition {
  double mass = 0.0;
  std::vector<double> place_m;
  std::vector<double> characteristic_hz;
  std::vector<double> stiffness;
  std::vector<double> resistance;

  int size() const { return static_cast<int>(place_m.size()); }

  // sqrt(k_i / m) / 2 pi: where node i resonates, its characteristic frequency moved by the
  // roughness of its stiffness.
  double ResonanceHz(int i) const;

  // Z = j*omega*m + r + k / (j*omega), the pressure per velocity of the partition at node i.
  Complex Impedance(int i, double omega) const;
};

Partition BuildPartition(const CochleaParameters& parameters);

}  // namespace tartini::cochlea
