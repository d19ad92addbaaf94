# Shared set-up of scripts/test and scripts/run: install what is missing, then configure and
# build. Sourced, not run; the caller sets -eu.

ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
BUILD_DIR="${BUILD_DIR:-$ROOT/build}"

# Debian packages the build, the tests and the tools need.
PACKAGES=(
  cmake ninja-build g++ pkg-config
  qt6-base-dev fonts-liberation2
  libgtest-dev libbenchmark-dev
  libpng-dev libgif-dev
  xvfb xauth xdotool imagemagick
  dpkg-dev
)

install_missing_packages() {
  local missing=()
  local package
  for package in "$@"; do
    if dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed"; then
      continue
    fi
    missing+=("$package")
  done
  if [ ${#missing[@]} -eq 0 ]; then
    echo "setup: all ${#} packages present"
    return
  fi
  echo "setup: installing ${missing[*]}"
  local sudo=()
  if [ "$(id -u)" -ne 0 ]; then sudo=(sudo); fi
  "${sudo[@]}" apt-get update -qq
  DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -qq --no-install-recommends \
    "${missing[@]}"
}

configure_and_build() {
  local build_dir="$1"
  shift
  if [ ! -f "$build_dir/build.ninja" ]; then
    cmake -S "$ROOT" -B "$build_dir" -G Ninja "$@"
  fi
  cmake --build "$build_dir"
}
