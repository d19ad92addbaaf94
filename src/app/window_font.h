#pragma once

#include <QFont>

// The window's font on a screen of the given logical resolution: the designed face, or where it
// is missing a substitute with the same text height, at the designed size converted from 120
// pixels per inch to the screen's.
QFont WindowFont(int logical_dpi);
