#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>

#include "display/timer_switch.h"
#include "display/window_commands.h"
#include "display/window_numbers.h"
#include "platform/surface.h"
#include "wave/wave_state.h"

// The window as the views and frames see it: the silver raster of the default image size, the
// timer, and the shared wave state as after a Read of empty tables.
class DisplayTest : public ::testing::Test {
 protected:
  static constexpr int kWidth = kImageWidth;
  static constexpr int kHeight = kImageHeight;

  DisplayTest() : surface(kWidth, kHeight) {
    ResetWaveState();
    BuildPhaseTable();
    ClearImage(surface, kWidth, kHeight);
    surface.MarkRepainted();
  }
  ~DisplayTest() override { ResetWaveState(); }

  // A tick of the timer: it draws a frame only while the timer runs.
  void Tick();

  Surface surface;
  FlagTimer timer;
};

// Every table filled with waves that travel from the stapes end: amplitudes that peak mid-way,
// phases that turn about three times along the shown places. scale multiplies every value.
void FillTravellingWaves(double scale = 1.0);

// Columns alternate between values far beyond any pixel row and small ones, so that every
// curve and band reaches the saturated rows and jumps back.
void FillHugeWaves();

// Where two surfaces differ, as "(x,y) r,g,b vs r,g,b" for the first few pixels; empty when
// they are equal.
std::string Differences(const Surface& actual, const Surface& expected);

// The surface with the curve of the view draw_mode at the current phases XOR-drawn on it.
Surface WithCurve(const Surface& base, TDrawMode draw_mode);
