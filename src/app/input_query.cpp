#include "input_query.h"

#include <QDialog>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

namespace {

// A line prefilled with a value that is meant to be replaced: as long as nobody has edited it,
// the whole text is selected whenever the line gets the focus, whatever took the focus away
// (a click on a blocked window, another application) and however it came back.
class PrefilledLineEdit : public QLineEdit {
 public:
  using QLineEdit::QLineEdit;

 protected:
  void focusInEvent(QFocusEvent* event) override {
    QLineEdit::focusInEvent(event);
    if (!isModified()) selectAll();
  }
};

}  // namespace

std::optional<std::string> AskForText(QWidget* owner, const TimerDialogFace& face) {
  QDialog dialog(owner);
  dialog.setObjectName(QStringLiteral("InputQuery"));
  dialog.setWindowTitle(QString::fromUtf8(face.title));

  auto* label = new QLabel(QString::fromUtf8(face.prompt), &dialog);
  auto* edit = new PrefilledLineEdit(QString::fromUtf8(face.prefilled), &dialog);
  edit->setMinimumWidth(220);
  auto* ok = new QPushButton(QString::fromUtf8(face.ok), &dialog);
  auto* cancel = new QPushButton(QString::fromUtf8(face.cancel), &dialog);
  ok->setDefault(true);
  QObject::connect(ok, &QPushButton::clicked, &dialog, &QDialog::accept);
  QObject::connect(cancel, &QPushButton::clicked, &dialog, &QDialog::reject);

  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(ok);
  buttons->addWidget(cancel);
  auto* layout = new QVBoxLayout(&dialog);
  layout->addWidget(label);
  layout->addWidget(edit);
  layout->addLayout(buttons);

  label->setBuddy(edit);
  edit->selectAll();
  edit->setFocus();
  dialog.adjustSize();
  if (const QScreen* screen = QGuiApplication::primaryScreen()) {
    QRect frame = dialog.frameGeometry();
    frame.moveCenter(screen->availableGeometry().center());
    dialog.move(frame.topLeft());
  }
  if (dialog.exec() != QDialog::Accepted) return std::nullopt;
  return edit->text().toStdString();
}
