#pragma once

#include <QPushButton>

// A push button whose hint shows as a tooltip only while it is enabled.
class HintButton : public QPushButton {
  Q_OBJECT

 public:
  using QPushButton::QPushButton;

 protected:
  bool event(QEvent* event) override;
};
