#!/usr/bin/env bash
# The long runs: a million frames through the core, then 100 000 ticks of the real window at
# the shortest interval on a virtual X display (about nine minutes).
#   bench/soak.sh [CORE_FRAMES] [WINDOW_TICKS]
set -euo pipefail
build="${BUILD_DIR:-$(cd "$(dirname "$0")/.." && pwd)/build}"
"$build/bench/soak_core" "${1:-1000000}"
xvfb-run -a -s "-screen 0 1280x1024x24" env QT_QPA_PLATFORM=xcb \
  "$build/bench/window_soak" "${2:-100000}"
