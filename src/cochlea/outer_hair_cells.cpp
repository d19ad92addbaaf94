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

std::vector<double> RemainingGain(const Partition& partition, const OuterHairCellLoss& loss) {
  std::vector<double> remaining(partition.characteristic_hz.size(), 1.0);
  for (std::size_t i = 0; i < remaining.size(); ++i) {
    const double cf = partition.characteristic_hz[i];
    if (cf >= loss.from_hz && cf <= loss.to_hz) remaining[i] = 1.0 - loss.percent / 100.0;
  }
  return remaining;
}

}  // namespace tartini::cochlea
