#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "display/animation_steps.h"
#include "display/timer_switch.h"
#include "display/view_table.h"
#include "display/window_numbers.h"
#include "platform/surface.h"
#include "wave/wave_file.h"
#include "wave/wave_state.h"

// The wave files a Read takes, by name, as a folder would hold them.
using WaveFolder = std::map<std::string, std::string>;

// The timer of the page: the page's own clock delivers the ticks while it runs; a start begins
// a fresh period, which the page sees as a new start count.
class PageTimer final : public TimerSwitch {
 public:
  void Stop() override { running_ = false; }
  void Start() override {
    running_ = true;
    ++starts_;
  }
  bool IsRunning() const override { return running_; }
  std::uint32_t starts() const { return starts_; }

 private:
  bool running_ = false;
  std::uint32_t starts_ = 0;
};

// The window of the web page: the handlers of its buttons and timer on the core, as the desktop
// window has them. Each command returns the text of the error box it ends with, or "" when it
// succeeds; the page shows the box.
class WebWindow {
 public:
  // As the window opens: the area silver, Read enabled, the views disabled. bundled is the set
  // Read reads until another is chosen.
  explicit WebWindow(WaveFolder bundled);
  ~WebWindow();

  std::string Read();
  std::string StartView(TDrawMode mode);
  std::string Tick();
  std::string Pause();
  std::string Clear();
  // The Timer dialog's answer: its text on OK, the prefilled "100" otherwise.
  std::string SetTimer(const std::string& answer);
  // A set of wave files the user chose. Before a successful Read it becomes the set Read
  // reads. After one it is read at once: if all three files read without error they replace
  // the tables and the current view restarts on them; otherwise nothing changes.
  std::string ChooseWaveFiles(WaveFolder chosen);
  // A set computed in the page, with the scale of its source and the f2/f1 ratio it was
  // computed for. Before a successful Read it counts as one. The tables are replaced and the
  // view, running or paused, goes on at its phases with the steps of the ratio: the area is
  // wiped, the view's band drawn from the new tables and, when a curve is on the surface, the
  // curve at the current phases XOR-drawn again, so that the next tick erases exactly what is
  // there. After Clear the area stays silver.
  std::string ShowComputedWaves(const WaveTables& tables, double source_scale, double ratio);
  // End: the timer stops for good.
  void End();

  bool read_enabled() const { return read_enabled_; }
  bool views_enabled() const { return views_enabled_; }
  bool timer_running() const { return timer_.IsRunning(); }
  std::uint32_t timer_starts() const { return timer_.starts(); }
  int timer_interval() const { return interval_; }
  int draw_mode() const;
  // The steps the views start with: the classic ones for wave files, the ratio's for a
  // computed set.
  const AnimationSteps& steps() const { return steps_; }

  // The raster as RGBA rows for the canvas, brought up to date when it changed.
  const std::vector<std::uint8_t>& Rgba();

 private:
  std::string Run(const std::function<void()>& body);
  void UseSteps(const AnimationSteps& steps);
  void UseWaveFiles();

  Surface surface_;
  PageTimer timer_;
  WaveFolder folder_;
  std::vector<std::uint8_t> rgba_;
  int interval_ = kStartTimerIntervalMs;
  bool read_enabled_ = true;
  bool views_enabled_ = false;
  bool ended_ = false;
  bool cleared_ = false;  // Clear wiped the view, which stays selected
  AnimationSteps steps_{kStep1, kStep2, kStepDP};
};

// The title of the error box.
std::string ErrorBoxTitle();
