#pragma once

// The numbers of the window that every front end and the render command share.

// The drawing area at its designed size, in raster pixels.
inline constexpr int kImageWidth = 854;
inline constexpr int kImageHeight = 494;

// The timer: its interval at start and the range the Timer command accepts, in milliseconds.
inline constexpr int kStartTimerIntervalMs = 100;
inline constexpr int kMinTimerIntervalMs = 5;
inline constexpr int kMaxTimerIntervalMs = 1000;
