#pragma once

#include "wave/complex.h"

namespace tartini::cochlea {

// Sound levels in the ear canal and the pressures of the model at the stapes. The middle ear
// is a fixed pressure gain each way (docs/model.md gives the figures and their sources):
//   forward  the pressure in the vestibule is kMiddleEarGainDb above the ear-canal pressure;
//   reverse  the ear-canal pressure of an emission is kReverseMiddleEarGainDb re the pressure
//            of the wave that leaves the cochlea at the stapes.
inline constexpr double kMiddleEarGainDb = 20.0;
inline constexpr double kReverseMiddleEarGainDb = -30.0;
inline constexpr double kReferencePressurePa = 20e-6;  // 0 dB SPL, root mean square

// The Thevenin pressure (phasor amplitude) that launches a wave whose pressure at the stapes
// is that of a tone of level_db_spl in the ear canal through the middle ear: the matched
// source delivers half its pressure to the cochlea.
double DrivePressure(double level_db_spl);

// The ear-canal level of an emission whose outgoing wave has the pressure phasor
// stapes_pressure at the stapes.
double EarCanalLevel(Complex stapes_pressure);

}  // namespace tartini::cochlea
