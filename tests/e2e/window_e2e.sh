#!/usr/bin/env bash
# Starts the real program in a folder holding the bundled wave files, on a virtual X display,
# and uses it with the mouse: Read, "| F1 >", Pause, a screenshot, End.
#   window_e2e.sh DEMO_BINARY DATA_DIR [SCREENSHOT_OUT]
# Run it through xvfb-run; with SCREENSHOT_OUT the window's picture is kept there.
set -euo pipefail

demo="$1"
data="$2"
keep="${3:-}"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
cp "$data"/Velo1.Dat "$data"/Velo2.Dat "$data"/VeloDP.Dat "$work"/

fail() {
  echo "window_e2e: $*" >&2
  kill "${demo_pid:-}" 2>/dev/null || true
  exit 1
}

(cd "$work" && exec "$demo") &
demo_pid=$!

window="$(xdotool search --sync --onlyvisible --name 'Demo of the primary source' | head -1)"
[ -n "$window" ] || fail "the window did not appear"
eval "$(xdotool getwindowgeometry --shell "$window")"  # X, Y, WIDTH, HEIGHT
sleep 0.5

shot() { import -window root -crop "${WIDTH}x${HEIGHT}+${X}+${Y}" +repage "$1"; }

# The drawing area is silver from the top down to its scaled height; the buttons follow it.
shot "$work/start.png"
image_height="$(convert "$work/start.png" -crop "1x${HEIGHT}+300+0" txt:- | tail -n +2 |
  grep -o '#[0-9A-F]\{6\}' | awk 'height == "" && $0 != "#C0C0C0" { height = NR - 1 } END { print height + 0 }')"
[ "$image_height" -gt 100 ] || fail "no silver drawing area at start (height $image_height)"
scaled() { echo $(( ($1 * image_height * 2 + 494) / (2 * 494) )); }
click() {  # a button by its designed left edge and width
  xdotool mousemove --sync $((X + $(scaled $(($1 + $2 / 2))))) $((Y + $(scaled 527))) click 1
}

click 10 70   # Read
sleep 0.3
click 89 70   # | F1 >
sleep 1.5     # about 15 frames at 100 ms
click 729 50  # Pause
sleep 0.3
shot "$work/f1.png"
[ -n "$keep" ] && cp "$work/f1.png" "$keep"

colours="$(convert "$work/f1.png" -crop 632x$((image_height - 60))+0+0 -unique-colors txt:- |
  grep -o '#[0-9A-F]\{6\}' | sort -u | tr '\n' ' ')"
# Silver, the green band, and the orange curve XORed over silver and over green.
for expected in "#C0C0C0" "#008000" "#3F40C0" "#FF0000"; do
  case "$colours" in
    *"$expected"*) ;;
    *) fail "colour $expected is missing from the drawing; seen: $colours" ;;
  esac
done

click 788 53  # End
status=0
wait "$demo_pid" || status=$?
[ "$status" -eq 0 ] || fail "the program exited with $status"
echo "window_e2e: the window read, drew, animated, paused and ended (drawing area $image_height pixels high)"
