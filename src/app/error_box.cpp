#include "error_box.h"

#include <QCoreApplication>
#include <QMessageBox>
#include <QTimer>
#include <exception>

#include "platform/failure.h"

void ShowErrorBox(const QString& message) {
  QMessageBox box(QMessageBox::Critical, QCoreApplication::applicationName(),
                  QString::fromStdString(BoxText(message.toStdString())), QMessageBox::Ok);
  box.exec();
}

void RunHandler(const std::function<void()>& body) {
  QString message;
  try {
    body();
    return;
  } catch (const std::exception& error) {
    message = QString::fromUtf8(error.what());
  } catch (...) {
    message = QStringLiteral("Unbekannter Fehler");
  }
  QTimer::singleShot(0, QCoreApplication::instance(), [message] { ShowErrorBox(message); });
}
