# Shared set-up of scripts/test and scripts/run: install what is missing, then configure and
# build. Sourced, not run; the caller sets -eu.

ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
BUILD_DIR="${BUILD_DIR:-$ROOT/build}"

# Debian packages the build, the tests and the tools need.
PACKAGES=(
  cmake ninja-build g++ pkg-config
  qt6-base-dev fonts-dejavu-extra
  libgtest-dev libbenchmark-dev
  libpng-dev libgif-dev libsndfile1-dev
  xvfb xauth xdotool x11-xserver-utils imagemagick
  dpkg-dev
  libfast-float-dev
  emscripten nodejs chromium zip python3
  terser                     # minifies the web page's scripts
)

WEB_BUILD_DIR="$ROOT/build-web"

# What the checked build needs besides: clang and its sanitizer and libFuzzer run-times.
FUZZ_PACKAGES=(clang libclang-rt-dev)

# The checked build, one for the tests under the sanitizers and for fuzzing (scripts/test,
# scripts/fuzz): clang, AddressSanitizer and UBSan, every target instrumented for libFuzzer.
CHECKED_BUILD_DIR="${CHECKED_BUILD_DIR:-$ROOT/build-checked}"
CHECKED_BUILD_OPTIONS=(-DCMAKE_CXX_COMPILER=clang++ -DTARTINI_FUZZ=ON -DTARTINI_WITH_BENCH=OFF)

# Run-time options of the sanitizer builds: stop at the first report, look for leaks at exit
# (less the system libraries' own, listed in tests/qt-leaks.supp), and say where.
export_sanitizer_options() {
  export ASAN_OPTIONS="halt_on_error=1:detect_leaks=1:print_stacktrace=1:detect_stack_use_after_return=1:check_initialization_order=1:strict_init_order=1"
  export LSAN_OPTIONS="suppressions=$ROOT/tests/qt-leaks.supp:print_suppressions=0"
  export UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1"
}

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

# Configures build_dir with the given options unless it is configured already.
configure_once() {
  local build_dir="$1"
  shift
  if [ ! -f "$build_dir/build.ninja" ]; then
    cmake -S "$ROOT" -B "$build_dir" -G Ninja "$@"
  fi
}

configure_and_build() {
  configure_once "$@"
  cmake --build "$1"
}

# The web edition: the web preset builds it with emscripten into build-web/. Its browser tests
# compare the page with the pictures of the native build's tartini-waves.
build_web() {
  install_web_page_packages
  # emscripten builds its system libraries on first use, into a cache it must be able to write.
  if [ ! -w /usr/share/emscripten/cache ]; then export EM_CACHE="${EM_CACHE:-$HOME/.cache/emscripten}"; fi
  (cd "$ROOT" &&
    cmake --preset web -DTARTINI_WAVES_FOR_WEB_TESTS="$BUILD_DIR/tools/tartini-waves/tartini-waves" \
      >/dev/null &&
    cmake --build --preset web)
}

# The npm packages the page carries (its plotting library), pinned by web/package-lock.json.
install_web_page_packages() {
  command -v npm >/dev/null || install_missing_packages npm
  if [ ! -d "$ROOT/web/node_modules/uplot" ]; then
    (cd "$ROOT/web" && npm ci --no-audit --no-fund)
  fi
}

# The npm packages of the browser tests, pinned by tests/web/package-lock.json; puppeteer
# drives Debian's chromium, so it downloads no browser. Before build_web, whose configure step
# registers the browser tests only when these are there.
install_web_test_packages() {
  # Debian's nodejs comes without npm; other builds of node bring their own.
  command -v npm >/dev/null || install_missing_packages npm
  # Installed again whenever the lockfile is newer than what npm last installed from it.
  local installed="$ROOT/tests/web/node_modules/.package-lock.json"
  if [ ! -f "$installed" ] || [ "$ROOT/tests/web/package-lock.json" -nt "$installed" ]; then
    (cd "$ROOT/tests/web" && PUPPETEER_SKIP_DOWNLOAD=1 npm ci --no-audit --no-fund)
  fi
}
