#include "cochlea/outer_hair_cells.h"

#include <cmath>
#include <numbers>

namespace tartini::cochlea {

namespace {

double OctavesAboveReference(double cf_hz) {
  return std::log2(cf_hz / kReferencePlaceHz);
}

}  // namespace

double AmplifierParameters::CancelledDamping(double cf_hz) const {
  return cancelled_damping + cancelled_damping_per_octave * OctavesAboveReference(cf_hz);
}

double AmplifierParameters::DelayedStiffness(double cf_hz) const {
  return delayed_stiffness + delayed_stiffness_per_octave * OctavesAboveReference(cf_hz);
}

double AmplifierParameters::SaturationDisplacement(double cf_hz) const {
  return saturation_displacement_m *
         std::pow(saturation_factor_per_octave, OctavesAboveReference(cf_hz));
}

Complex OuterHairCellImpedance(const AmplifierParameters& amplifier, double mass, double cf_hz,
                               double frequency_hz) {
  const double ratio = frequency_hz / cf_hz;
  const double scale = amplifier.gain * mass * 2.0 * std::numbers::pi * cf_hz;
  const Complex delayed =
      std::polar(1.0, -2.0 * std::numbers::pi * amplifier.delay_periods * ratio);
  // rho m omega_cf^2 / (j omega) per velocity: a stiffness rho k on the delayed displacement.
  const Complex stiffness = amplifier.DelayedStiffness(cf_hz) * delayed / Complex{0.0, ratio};
  return scale * (amplifier.CancelledDamping(cf_hz) - stiffness);
}

}  // namespace tartini::cochlea
