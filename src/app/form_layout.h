#pragma once

#include "display/window_numbers.h"

// The window as designed for 120 pixels per inch and a text height of 16 pixels.

struct DesignRect {
  int left;
  int top;
  int width;
  int height;
};

inline constexpr int kDesignTextHeight = 16;
inline constexpr int kDesignPixelsPerInch = 120;
inline constexpr int kDesignFontPixels = 14;  // character height of the window font

inline constexpr int kDesignLeft = 192;
inline constexpr int kDesignTop = 107;
inline constexpr int kOuterWidth = 862;
inline constexpr int kOuterHeight = 642;
// The client area inside the designed frame (4-pixel borders, 26-pixel caption). The window is
// given this client size; the window manager draws its own frame around it, so the outer size
// is the designed one only where that frame has the designed widths (without a window manager
// there is no frame at all).
inline constexpr int kFrameBorder = 4;
inline constexpr int kFrameCaption = 26;
inline constexpr int kClientWidth = kOuterWidth - 2 * kFrameBorder;
inline constexpr int kClientHeight = kOuterHeight - 2 * kFrameBorder - kFrameCaption;

inline constexpr DesignRect kImageRect{0, 0, kImageWidth, kImageHeight};
inline constexpr DesignRect kStapesLabelRect{16, 440, 70, 16};
inline constexpr DesignRect kHelicotremaLabelRect{736, 440, 100, 16};

// One push button of the row below the drawing.
struct ButtonDesign {
  int left;
  int width;
  const char* caption;
  const char* hint;  // empty: no tooltip
  int tab_order;
};
inline constexpr int kButtonTop = 512;
inline constexpr int kButtonHeight = 31;

// a·height/16 rounded, halves away from zero, as the window's edges are scaled.
int ScaleEdge(int design, int text_height);

// A designed rectangle with each of its four edges scaled.
DesignRect ScaleRect(const DesignRect& rect, int text_height);

// The font's pixel size on a screen of the given logical resolution.
int FontPixelsFor(int logical_dpi);
