#pragma once

#include <QString>

class QWidget;

// A modal dialog with a prompt above one line of text, prefilled with `value` and wholly
// selected, and the buttons "OK" (default, Enter) and "Abbrechen" (Esc). Centred on the
// screen. Returns the line's text on OK and `value` unchanged otherwise (Abbrechen, Esc, the
// close box). Timer ticks go on while it is open.
QString AskForText(QWidget* owner, const QString& title, const QString& prompt,
                   const QString& value);
