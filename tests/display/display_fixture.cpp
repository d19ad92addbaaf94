#include "display_fixture.h"

#include <sstream>

#include "display/frame.h"

void DisplayTest::Tick() {
  if (timer.IsRunning()) DrawFrame(surface);
}

namespace {

TComplex Travelling(double peak, double cycles, double lag, int x) {
  const double place = static_cast<double>(x) / kShownPlaces;
  const double amplitude = peak * std::exp(-40.0 * (place - 0.5) * (place - 0.5));
  const double phase = 2.0 * std::numbers::pi * cycles * place + lag;
  return {amplitude * std::cos(phase), -amplitude * std::sin(phase)};
}

}  // namespace

void FillTravellingWaves(double scale) {
  for (int x = 0; x < kPlaces; ++x) {
    Velo1[x] = Travelling(20.0 * scale, 3.0, 0.0, x);
    Velo2[x] = Travelling(15.0 * scale, 3.4, 0.3, x);
    VeloDP[x] = Travelling(5e-4 * scale, 2.6, 1.1, x);
  }
  ComputeSource();
}

void FillHugeWaves() {
  for (int x = 0; x < kPlaces; ++x) {
    const double magnitude = x % 2 == 0 ? 1e100 : 0.3;
    Velo1[x] = Travelling(magnitude, 3.0, 0.0, x);
    Velo2[x] = Travelling(magnitude, 3.4, 0.3, x);
    VeloDP[x] = Travelling(magnitude, 2.6, 1.1, x);
  }
  ComputeSource();
}

std::string Differences(const Surface& actual, const Surface& expected) {
  std::ostringstream out;
  int shown = 0;
  for (int y = 0; y < actual.height() && shown < 5; ++y) {
    for (int x = 0; x < actual.width() && shown < 5; ++x) {
      const Rgb a = actual.Pixel(x, y), e = expected.Pixel(x, y);
      if (a == e) continue;
      out << "(" << x << "," << y << ") " << int(a.r) << "," << int(a.g) << "," << int(a.b)
          << " vs " << int(e.r) << "," << int(e.g) << "," << int(e.b) << "; ";
      ++shown;
    }
  }
  return out.str();
}

Surface WithCurve(const Surface& base, TDrawMode draw_mode) {
  Surface result = base;
  XorCurve(result, draw_mode);
  return result;
}
