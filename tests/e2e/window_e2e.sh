#!/usr/bin/env bash
# Starts the real program in a folder holding the bundled wave files, on a virtual X display,
# once at 96 and once at 120 pixels per inch, and uses it with the mouse and the keyboard.
#   window_e2e.sh DEMO_BINARY DATA_DIR [SCREENSHOT_DIR]
# Run it through xvfb-run; with SCREENSHOT_DIR the window's pictures are kept there as
# screenshot-96dpi.png and screenshot-120dpi.png.
set -euo pipefail

demo="$(realpath "$1")"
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

# Starts the program with the screen's resolution set to $1 pixels per inch, as desktops set
# it: the X resource Xft.dpi (the server must run with -noreset to keep it between clients).
start() {
  printf 'Xft.dpi: %s\n' "$1" | xrdb -nocpp -merge
  [ "$(xrdb -query | awk '$1 == "Xft.dpi:" { print $2 }')" = "$1" ] ||
    fail "the X server did not keep Xft.dpi (run it with -noreset)"
  (cd "$work" && exec "$demo") &
  demo_pid=$!
  window="$(xdotool search --sync --onlyvisible --name 'Demo of the primary source' | head -1)"
  [ -n "$window" ] || fail "the window did not appear at $1 ppi"
  eval "$(xdotool getwindowgeometry --shell "$window")"  # X, Y, WIDTH, HEIGHT
  sleep 0.5
}

shot() { import -window root -crop "${WIDTH}x${HEIGHT}+${X}+${Y}" +repage "$1"; }

# The height of the silver drawing area at the top of a screenshot.
silver_height() {
  convert "$1" -crop "1x${HEIGHT}+300+0" txt:- | tail -n +2 | grep -o '#[0-9A-F]\{6\}' |
    awk 'height == "" && $0 != "#C0C0C0" { height = NR - 1 } END { print height + 0 }'
}

# A button, by its designed left edge and width, at the text height $text_height.
scaled() { echo $((($1 * text_height * 2 + 16) / 32)); }
click() {
  xdotool mousemove --sync $((X + $(scaled $(($1 + $2 / 2))))) $((Y + $(scaled 527))) click 1
}

expect_colours() {  # the band's and the XORed curve's colours in the drawing of $1
  local colours
  colours="$(convert "$1" -crop "632x$((image_height - 60))+0+0" -unique-colors txt:- |
    grep -o '#[0-9A-F]\{6\}' | sort -u | tr '\n' ' ')"
  for expected in "${@:2}"; do
    case "$colours" in
      *"$expected"*) ;;
      *) fail "colour $expected is missing from the drawing; seen: $colours" ;;
    esac
  done
}

wait_for_exit() {  # the program must end, with status 0, within a few seconds
  local tries=0
  while kill -0 "$demo_pid" 2>/dev/null; do
    tries=$((tries + 1))
    [ "$tries" -le 50 ] || fail "the program is still running $1"
    sleep 0.1
  done
  local status=0
  wait "$demo_pid" || status=$?
  [ "$status" -eq 0 ] || fail "the program exited with $status $1"
}

# 96 ppi: text height 13, the design scaled by 13/16 inside the designed client area.
text_height=13
start 96
[ "$WIDTH" -eq 854 ] && [ "$HEIGHT" -eq 608 ] || fail "client area ${WIDTH}x${HEIGHT} at 96 ppi"
shot "$work/start-96.png"
image_height="$(silver_height "$work/start-96.png")"
[ "$image_height" -eq 401 ] || fail "drawing area $image_height pixels high at 96 ppi, not 401"
click 10 70   # Read
sleep 0.3
click 89 70   # | F1 >
sleep 1.5     # about 15 frames at 100 ms
click 729 50  # Pause
sleep 0.3
shot "$work/screenshot-96dpi.png"
# Silver, the green band, and the orange curve XORed over silver and over green.
expect_colours "$work/screenshot-96dpi.png" "#C0C0C0" "#008000" "#3F40C0" "#FF0000"
click 788 53  # End
wait_for_exit "after End"

# 120 ppi: the design pixel for pixel. Read has the focus, so Space presses it.
text_height=16
start 120
[ "$WIDTH" -eq 854 ] && [ "$HEIGHT" -eq 608 ] || fail "client area ${WIDTH}x${HEIGHT} at 120 ppi"
shot "$work/start-120.png"
image_height="$(silver_height "$work/start-120.png")"
[ "$image_height" -eq 494 ] || fail "drawing area $image_height pixels high at 120 ppi, not 494"
xdotool windowfocus --sync "$window"
xdotool key space  # Read
sleep 0.3
click 482 71  # | 2F1-F2 >: its bands reach down to row 379
sleep 1.5
click 729 50  # Pause
sleep 0.3
shot "$work/screenshot-120dpi.png"
# Silver and the red band, which only a Read makes possible, and the lime curve XORed over
# silver.
expect_colours "$work/screenshot-120dpi.png" "#C0C0C0" "#FF0000" "#C03FC0"
# Destroyed from outside instead of closed: the program must end all the same.
xdotool windowclose "$window"
wait_for_exit "after its window was destroyed"

if [ -n "$keep" ]; then
  cp "$work/screenshot-96dpi.png" "$work/screenshot-120dpi.png" "$keep"/
fi
echo "window_e2e: at 96 and 120 ppi the window read, drew, animated, paused and ended"
