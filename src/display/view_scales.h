#pragma once

// Pixels per unit of each view: a band is drawn at e(x) * band scale, a curve at
// v(x) * curve scale, both around the zero line. The wave files are made for these scales.

// F1 and F2: the bands are drawn a little wider than their curves.
inline constexpr double kWaveBandScale = 8.0;
inline constexpr double kWaveCurveScale = 7.0;
// Sum, Sum^3, Source and 2F1-F2 use one scale for band and curve.
inline constexpr double kSumScale = 7.0;
inline constexpr double kSumCubeScale = 0.01;
inline constexpr double kSourceScale = 0.04;
inline constexpr double kDPScale = 200000.0;
