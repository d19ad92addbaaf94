#pragma once

#include <QApplication>
#include <QTimer>
#include <QWidget>
#include <functional>

// Handles the next modal dialog: `action` runs inside the dialog's own event loop as soon as
// the dialog is the active modal widget. Set it up before the click that opens the dialog.
inline void WhenModalShows(std::function<void(QWidget*)> action) {
  auto* poll = new QTimer(QCoreApplication::instance());
  poll->setInterval(2);
  QObject::connect(poll, &QTimer::timeout, poll, [poll, action] {
    QWidget* modal = QApplication::activeModalWidget();
    if (modal == nullptr || !modal->isVisible()) return;
    poll->stop();
    poll->deleteLater();
    action(modal);
  });
  poll->start();
}
