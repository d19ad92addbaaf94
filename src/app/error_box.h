#pragma once

#include <QString>
#include <functional>

// Shows a failure as the program's error box: a critical message box owned by the application,
// titled with the application title, with one OK button and the message followed by the
// period the box text rule adds.
void ShowErrorBox(const QString& message);

// Runs a handler's body. Whatever it throws is caught here, so nothing escapes into Qt; the
// error box is shown after the handler has returned, from the event loop, as a failure that
// ended the handler would be.
void RunHandler(const std::function<void()>& body);
