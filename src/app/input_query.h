#pragma once

#include <optional>
#include <string>

#include "display/window_face.h"

class QWidget;

// A modal dialog with the face's prompt above one line of text, prefilled with its value and
// wholly selected, and its OK (default, Enter) and cancel (Esc) buttons. Centred on the
// screen. Returns the line's text on OK and nothing when the user cancelled it (cancel, Esc, the
// close box). Timer ticks go on while it is open.
std::optional<std::string> AskForText(QWidget* owner, const TimerDialogFace& face);
