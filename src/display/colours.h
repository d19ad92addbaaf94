#pragma once

#include "platform/surface.h"

// The colours of the drawing area; the band of Source is kWhite (platform/surface.h).
inline constexpr Rgb kSilver{192, 192, 192};  // background
inline constexpr Rgb kGreen{0, 128, 0};       // bands of F1, F2 and Sum
inline constexpr Rgb kRed{255, 0, 0};         // bands of Sum^3 and 2F1-F2
inline constexpr Rgb kOrange{255, 128, 0};    // moving wave of F1, F2 and Sum
inline constexpr Rgb kLime{0, 255, 0};        // moving wave of Sum^3 and 2F1-F2
inline constexpr Rgb kPink{255, 127, 255};    // moving wave of Source
