#include "cochlea/partition.h"

#include <cmath>
#include <numbers>

#include "cochlea/roughness.h"

namespace tartini::cochlea {

Complex Partition::Impedance(int i, double omega) const {
  const double reactance = omega * mass - stiffness[i] / omega;
  return {resistance[i], reactance};
}

double Partition::ResonanceHz(int i) const {
  return std::sqrt(stiffness[i] / mass) / (2.0 * std::numbers::pi);
}

Partition BuildPartition(const CochleaParameters& parameters) {
  const int n = parameters.places;
  const std::vector<double> roughness = RoughnessPattern(n, parameters.roughness_seed);
  Partition partition;
  partition.mass = parameters.mass_per_area;
  partition.place_m.resize(n);
  partition.characteristic_hz.resize(n);
  partition.stiffness.resize(n);
  partition.resistance.resize(n);
  for (int i = 0; i < n; ++i) {
    const double x = parameters.Place(i);
    const double cf = parameters.place_map.CharacteristicFrequency(x);
    const double omega_cf = 2.0 * std::numbers::pi * cf;
    partition.place_m[i] = x;
    partition.characteristic_hz[i] = cf;
    partition.stiffness[i] = parameters.mass_per_area * omega_cf * omega_cf *
                             (1.0 + parameters.roughness * roughness[i]);
    partition.resistance[i] = parameters.damping * parameters.mass_per_area * omega_cf;
  }
  return partition;
}

}  // namespace tartini::cochlea
