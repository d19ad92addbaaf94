#include "display/envelope.h"

#include "display/pixel_rows.h"
#include "wave/wave_state.h"

void DrawEnvelope(Surface& surface, EnvelopeQuantity envelope, double scale, Rgb colour) {
  surface.SetPenColor(colour);
  surface.SetPenMode(PenMode::kCopy);
  const long double wide_scale = scale;
  for (int x = 0; x < kShownPlaces; ++x) {
    const std::int32_t half_height = RoundToPixels(envelope(x) * wide_scale);
    surface.MoveTo(x, OffsetRow(Baseline, -std::int64_t{half_height}));
    surface.LineTo(x, OffsetRow(Baseline, half_height));
  }
}
