#include "form_layout.h"

namespace {

// v * numerator / denominator rounded to the nearest integer, halves away from zero.
int MulDivRounded(int v, int numerator, int denominator) {
  const long long product = static_cast<long long>(v) * numerator;
  const long long half = denominator / 2;
  const long long rounded =
      product >= 0 ? (product + half) / denominator : -((-product + half) / denominator);
  return static_cast<int>(rounded);
}

}  // namespace

int ScaleEdge(int design, int text_height) {
  return MulDivRounded(design, text_height, kDesignTextHeight);
}

DesignRect ScaleRect(const DesignRect& rect, int text_height) {
  const int left = ScaleEdge(rect.left, text_height);
  const int top = ScaleEdge(rect.top, text_height);
  const int right = ScaleEdge(rect.left + rect.width, text_height);
  const int bottom = ScaleEdge(rect.top + rect.height, text_height);
  return {left, top, right - left, bottom - top};
}

int FontPixelsFor(int logical_dpi) {
  return MulDivRounded(kDesignFontPixels, logical_dpi, kDesignPixelsPerInch);
}
