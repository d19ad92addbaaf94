#include "display/window_commands.h"

#include "display/colours.h"

void ClearImage(Surface& surface, int width, int height) {
  surface.SetFillColour(kSilver);
  surface.FillRect(0, 0, width, height);
}

void TogglePause(TimerSwitch& timer) {
  if (timer.IsRunning()) {
    timer.Stop();
  } else {
    timer.Start();
  }
}

void StopAndClear(Surface& surface, TimerSwitch& timer, int width, int height) {
  timer.Stop();
  ClearImage(surface, width, height);
}
