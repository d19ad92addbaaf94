#pragma once

#include <string>
#include <vector>

#include "display/window_numbers.h"
#include "render_actions.h"

enum class PictureFormat { kPng, kPpm, kGif };

// A render as the command line asks for it.
struct RenderRequest {
  static constexpr int kMaxSide = 8192;  // a sane bound for the raster, 200 MB at most

  bool help = false;
  std::string dir = ".";
  int width = kImageWidth;  // the program's image area
  int height = kImageHeight;
  int interval_ms = kStartTimerIntervalMs;
  std::string output;
  PictureFormat format = PictureFormat::kPng;
  std::vector<RenderAction> actions;
};

struct RenderRequestParse {
  RenderRequest request;
  std::string error;                  // empty when the words make a valid request
  std::vector<std::string> warnings;  // options that were accepted but have no effect
};

// The words after "render": options --dir DIR, --size WxH (each side 1..kMaxSide),
// --interval MS (5..1000, the program's range), -o FILE (ending .png, .ppm or .gif, in any
// case) and --help, in any order and each at most once, mixed with the actions; after "--"
// every word is an action. Pure.
RenderRequestParse ParseRenderArguments(const std::vector<std::string>& args);
