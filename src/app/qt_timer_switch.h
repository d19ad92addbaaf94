#pragma once

#include <QTimer>

#include "display/timer_switch.h"

// The window's real timer as the views see it.
class QtTimerSwitch final : public TimerSwitch {
 public:
  explicit QtTimerSwitch(QTimer& timer) : timer_(timer) {}
  void Stop() override { timer_.stop(); }
  void Start() override { timer_.start(); }  // restarts the period when already running
  bool IsRunning() const override { return timer_.isActive(); }

 private:
  QTimer& timer_;
};
