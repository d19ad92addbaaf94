#include "window_font.h"

#include <QStringList>

#include "form_layout.h"

QFont WindowFont(int logical_dpi) {
  QFont font;
  // The layout is scaled by the text height, so the substitute must match the designed face's:
  // 16 pixels at 14 (120 pixels per inch) and 13 at 11 (96). DejaVu Sans Condensed has those
  // heights, and its narrow glyphs keep the widest caption, "| 2F1-F2 >", inside its button.
  font.setFamilies({QStringLiteral("MS Sans Serif"), QStringLiteral("DejaVu Sans Condensed")});
  font.setPixelSize(FontPixelsFor(logical_dpi));
  return font;
}
