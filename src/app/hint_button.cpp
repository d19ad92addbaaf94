#include "hint_button.h"

#include <QEvent>
#include <QToolTip>

bool HintButton::event(QEvent* event) {
  if (event->type() == QEvent::ToolTip && !isEnabled()) {
    QToolTip::hideText();
    event->ignore();
    return true;
  }
  return QPushButton::event(event);
}
