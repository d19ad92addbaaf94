#pragma once

#include <cstdint>

#include "cochlea/place_map.h"

namespace tartini::cochlea {

// The physical parameters of the human long-wave box model, in SI units. docs/model.md gives
// the source of each value and says which ones are our choice.
struct CochleaParameters {
  PlaceMap place_map;                 // length 35 mm, Greenwood's human map
  int places = 633;                   // grid nodes from the stapes; a ghost node sits at L
  double scala_height_m = 0.001;      // height of each of the two scalae
  double fluid_density = 1000.0;      // perilymph, kg/m^3
  double mass_per_area = 2.9;         // effective partition mass, kg/m^2
  double damping = 0.25;              // delta: r = delta * m * omega_cf
  double roughness = 0.0;             // relative spread of the stiffness, 0.05 = 5 %
  std::uint64_t roughness_seed = 1;   // picks the fixed pseudo-random roughness pattern
  double saturation_velocity = 1e-4;  // m/s; the cubic damping equals r at this velocity

  double Spacing() const { return place_map.length_m / places; }
  double Place(int i) const { return i * Spacing(); }

  bool operator==(const CochleaParameters&) const = default;
};

}  // namespace tartini::cochlea
