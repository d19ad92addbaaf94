#!/usr/bin/env bash
# Checks an installed copy of the programs under PREFIX (where bin/ and share/ are): the
# installed tartini-waves reads the installed data, the desktop entry starts the program in
# that data folder, and the installed tartini-demo shows its window on a virtual display.
#   installed_check.sh PREFIX [EXPECTED_DESKTOP_PATH]
set -euo pipefail
prefix="$1"
expected_path="${2:-}"
data="$prefix/share/tartini-demo/data"

fail() {
  echo "installed_check: $*" >&2
  exit 1
}

for file in bin/tartini-demo bin/tartini-waves share/applications/tartini-demo.desktop \
  share/icons/hicolor/scalable/apps/tartini-demo.svg share/man/man1/tartini-demo.1.gz \
  share/man/man1/tartini-waves.1.gz; do
  [ -e "$prefix/$file" ] || fail "$file is not installed"
done

"$prefix/bin/tartini-waves" check "$data" || fail "the installed data do not read"

desktop_path="$(sed -n 's/^Path=//p' "$prefix/share/applications/tartini-demo.desktop")"
[ -z "$expected_path" ] || [ "$desktop_path" = "$expected_path" ] ||
  fail "the desktop entry starts in '$desktop_path', not in '$expected_path'"

# Start the installed program in its data folder, as the desktop entry does, and wait for
# its window.
xvfb-run -a -s "-screen 0 1280x1024x24" bash -c '
  cd "$1" && "$2" &
  pid=$!
  window="$(timeout 20 xdotool search --sync --onlyvisible --name "Demo of the primary source")"
  kill "$pid"
  wait "$pid" 2>/dev/null || true
  [ -n "$window" ]
' _ "$data" "$prefix/bin/tartini-demo" || fail "the installed program showed no window"
echo "installed_check: $prefix works (tools, data, desktop entry, window)"
