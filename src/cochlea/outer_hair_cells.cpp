#include "cochlea/outer_hair_cells.h"

#include <numbers>

namespace tartini::cochlea {

Complex OuterHairCellImpedance(const AmplifierParameters& amplifier, double mass, double cf_hz,
                               double frequency_hz) {
  const double ratio = frequency_hz / cf_hz;
  const double scale = amplifier.gain * mass * 2.0 * std::numbers::pi * cf_hz;
  const Complex delayed =
      std::polar(1.0, -2.0 * std::numbers::pi * amplifier.delay_periods * ratio);
  // rho m omega_cf^2 / (j omega) per velocity: a stiffness rho k on the delayed displacement.
  const Complex stiffness = amplifier.delayed_stiffness * delayed / Complex{0.0, ratio};
  return scale * (amplifier.cancelled_damping - stiffness);
}

}  // namespace tartini::cochlea
