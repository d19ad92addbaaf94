#pragma once

#include <vector>

#include "cochlea/partition.h"
#include "wave/complex.h"

namespace tartini::cochlea {

// The outer hair cells' amplifier: at each place a pressure on the partition that undoes part
// of its damping and adds a stiffness acting on the displacement a fixed number of periods
// earlier, of a size set by the local displacement through a compressive function. With the
// whole amplifier the partition is a negatively damped oscillator held stable by that delayed
// stiffness; docs/model.md gives the form and the sources.
struct AmplifierParameters {
  double gain = 1.0;                           // c: the part of the cells' pressure present
  double cancelled_damping = 0.328;            // delta_c: damping undone, re m omega_cf
  double delayed_stiffness = 0.0948;           // rho: the delayed stiffness re m omega_cf^2
  double delay_periods = 1.75;                 // mu: its delay in periods of the place's CF
  double saturation_displacement_m = 4.5e-10;  // xi_s: the cells compress beyond this displacement
  // How the figures above change along the cochlea, per octave of characteristic frequency
  // above kReferencePlaceHz: delta_c and rho by these amounts, xi_s by this factor.
  double cancelled_damping_per_octave = -0.00425;
  double delayed_stiffness_per_octave = -0.0068;
  double saturation_factor_per_octave = 0.5;

  // The figures at the place of characteristic frequency cf_hz.
  double CancelledDamping(double cf_hz) const;
  double DelayedStiffness(double cf_hz) const;
  double SaturationDisplacement(double cf_hz) const;
};

// The place at which AmplifierParameters' figures hold as written.
inline constexpr double kReferencePlaceHz = 2000.0;

// Z_OHC = c m omega_cf (delta_c - rho e^(-j 2 pi mu f / f_cf) / (j f / f_cf)): the pressure per
// velocity of the cells in the small-signal limit at the place with characteristic frequency
// cf_hz; the partition feels Z_p - Z_OHC.
Complex OuterHairCellImpedance(const AmplifierParameters& amplifier, double mass, double cf_hz,
                               double frequency_hz);

// A loss of outer hair cells at the places whose characteristic frequency lies from from_hz to
// to_hz, given one of two ways: `decibels` of the amplifier's low-level gain lost, or the part
// `percent` of the cells' pressure missing. No loss when both are 0. Its edges taper
// (loss_profile.h).
struct OuterHairCellLoss {
  double from_hz = 0.0;
  double to_hz = 0.0;
  double percent = 0.0;
  double decibels = 0.0;

  bool Lost() const { return percent > 0.0 || decibels > 0.0; }

  bool operator==(const OuterHairCellLoss&) const = default;
};

}  // namespace tartini::cochlea
