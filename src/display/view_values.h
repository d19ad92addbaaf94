#pragma once

#include <array>
#include <cstdint>

#include "wave/extended_real.h"
#include "wave/wave_state.h"

// What each view shows at a column: the envelope of its band and the instantaneous value of
// its curve at the current phases. The view table picks one of each per view.

// The envelope quantity e(x) of a view at column x, carried in extended precision so that a
// sum of two moduli reaches the scaling unrounded.
using EnvelopeQuantity = ExtendedReal (*)(int x);

ExtendedReal Wave1Magnitude(int x);    // |Velo1|
ExtendedReal Wave2Magnitude(int x);    // |Velo2|
ExtendedReal SumMagnitude(int x);      // |Velo1| + |Velo2|
ExtendedReal SumCubeMagnitude(int x);  // (|Velo1| + |Velo2|)^3
ExtendedReal SourceMagnitude(int x);   // |Source|
ExtendedReal DPMagnitude(int x);       // |VeloDP|

// The pixel row of the curve at each shown column.
using CurveRows = std::array<std::int32_t, kShownPlaces>;

// Fills rows with Baseline + round(v(x) * scale), v(x) the instantaneous value of one view's
// wave at the current phase indices.
using CurveQuantity = void (*)(CurveRows& rows, double scale);

void Wave1Rows(CurveRows& rows, double scale);    // Re(Velo1 * P(Phase1))
void Wave2Rows(CurveRows& rows, double scale);    // Re(Velo2 * P(Phase2))
void SumRows(CurveRows& rows, double scale);      // h = the sum of both
void SumCubeRows(CurveRows& rows, double scale);  // h^3
void SourceRows(CurveRows& rows, double scale);   // Re(Source * P(PhaseDP))
void DPRows(CurveRows& rows, double scale);       // Re(VeloDP * P(PhaseDP))
