#!/usr/bin/env bash
# The window's frame rate and processor load on a virtual X display (the xcb platform).
#   bench/window_fps.sh [SECONDS] [INTERVAL_MS...]
set -euo pipefail
build="${BUILD_DIR:-$(cd "$(dirname "$0")/.." && pwd)/build}"
exec xvfb-run -a -s "-screen 0 1280x1024x24" env QT_QPA_PLATFORM=xcb \
  "$build/bench/window_fps" "$@"
