#pragma once

// The animation timer as the views see it. The window implements it with its real timer; the
// tests and the render command use FlagTimer.
class TimerSwitch {
 public:
  // Stops the ticks; a stopped timer delivers none.
  virtual void Stop() = 0;
  // Makes the timer run and begins a fresh period, also when it was running already: the next
  // tick comes one full interval after this call.
  virtual void Start() = 0;
  virtual bool IsRunning() const = 0;

 protected:
  ~TimerSwitch() = default;
};

// A timer that only remembers whether it runs; whoever holds it delivers the ticks.
class FlagTimer final : public TimerSwitch {
 public:
  void Stop() override { running_ = false; }
  void Start() override { running_ = true; }
  bool IsRunning() const override { return running_; }

 private:
  bool running_ = false;
};
