#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "wave/wave_state.h"

// What the render command replays: the clicks and timer ticks a user gives the window.
enum class RenderActionKind {
  kView,   // a click on one of the six view buttons
  kTicks,  // timer ticks
  kPause,  // the Pause button
  kClear,  // the Clear button
};

struct RenderAction {
  RenderActionKind kind = RenderActionKind::kPause;
  TDrawMode view = dmNone;  // the view, for kView
  std::uint64_t ticks = 0;  // how many, for kTicks
  friend bool operator==(const RenderAction&, const RenderAction&) = default;
};

struct RenderActionList {
  std::vector<RenderAction> actions;
  std::string error;  // empty when every word was an action
};

// Turns words into actions: f1, f2, sum, sum3, source, dp, tick, tick:N (N a whole number from
// 1 to 2^64 - 1, decimal digits only), pause and clear. The first word that is none of these
// gives an error naming it, and no actions. Pure: it touches nothing but its result, and
// throws nothing but std::bad_alloc.
RenderActionList ParseRenderActions(const std::vector<std::string>& words);
