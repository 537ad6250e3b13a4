# Shared by ./run and ./test: install what a fresh Debian 12 machine lacks,
# then configure and build. Sourced, not run.

VELOTAR_ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
VELOTAR_BUILD=${VELOTAR_BUILD:-$VELOTAR_ROOT/build}

velotar_packages=(
  cmake ninja-build g++ pkg-config
  qt6-base-dev qt6-serialport-dev qt6-svg-dev qt6-image-formats-plugins libqt6sql6 libqt6sql6-sqlite
  libqt6sql6-psql postgresql
  qtkeychain-qt6-dev gnome-keyring dbus-daemon dbus-bin libglib2.0-bin
  qt6-translations-l10n
  zlib1g-dev libgtest-dev python3
  nlohmann-json3-dev python3-jsonschema
  fonts-dejavu-core poppler-utils ccache
  libical-dev
)

# Every tree of the project (the plain build, the sanitizer build, the fuzzers,
# a second clone) compiles through one compiler cache: paths below the
# project's root are hashed relative to it, so a fresh clone reuses what an
# earlier one compiled, and the debug information names the clone's own
# sources.
export CCACHE_BASEDIR=$VELOTAR_ROOT
export CCACHE_NOHASHDIR=1
export CCACHE_MAXSIZE=${CCACHE_MAXSIZE:-20G}

velotar_install_packages() {
  local missing=() p
  for p in "$@"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  echo "Installing: ${missing[*]}"
  local sudo=""
  [ "$(id -u)" -eq 0 ] || sudo=sudo
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq "${missing[@]}"
}

velotar_build() {
  velotar_install_packages "${velotar_packages[@]}"
  # Looked for after the packages, so a fresh machine's first tree compiles
  # through the cache too.
  local velotar_compiler_cache=()
  command -v ccache >/dev/null 2>&1 && velotar_compiler_cache=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
  if [ ! -f "$VELOTAR_BUILD/build.ninja" ]; then
    cmake -S "$VELOTAR_ROOT" -B "$VELOTAR_BUILD" -G Ninja "${velotar_compiler_cache[@]}" \
      "-DCMAKE_CXX_FLAGS_INIT=-fdebug-prefix-map=$VELOTAR_ROOT=." "$@"
  fi
  cmake --build "$VELOTAR_BUILD"
}

# The model and the files cross-built for 64-bit Windows with mingw-w64 into
# build-win; ctest runs their tests under Wine (scripts/wine-run.sh). Only
# 64-bit Wine is needed, so no foreign architecture is added to dpkg.
velotar_windows_packages=(g++-mingw-w64-x86-64-posix libz-mingw-w64-dev googletest wine64)
VELOTAR_BUILD_WIN=$VELOTAR_ROOT/build-win
# Qt, SQLite and libpq for Windows, built once a machine by
# scripts/windows-libs.sh, outside the work tree.
VELOTAR_WINDOWS_LIBS=${VELOTAR_WINDOWS_LIBS:-${XDG_CACHE_HOME:-$HOME/.cache}/velotar/windows-6.4.2}
velotar_build_windows_core() {
  velotar_install_packages "${velotar_windows_packages[@]}"
  VELOTAR_BUILD=$VELOTAR_BUILD_WIN velotar_build \
    --toolchain "$VELOTAR_ROOT/cmake/mingw-w64.cmake" \
    -DVELOTAR_BUILD_GUI=OFF -DVELOTAR_BUILD_BENCH=OFF
}

# The whole program for Windows, the window and velotar-cli among it, on Qt
# and the other libraries that scripts/windows-libs.sh builds from Debian's
# sources (once a machine: it takes half an hour or more the first time),
# into build-windows; its tests run under Wine. The plain build (build/)
# comes first: its icon renderer draws the icons, and its emulator and
# velotar-cli are what the Windows programs are held against.
VELOTAR_BUILD_WINDOWS=$VELOTAR_ROOT/build-windows
velotar_build_windows() {
  velotar_install_packages "${velotar_windows_packages[@]}" nsis
  "$VELOTAR_ROOT/scripts/windows-libs.sh" >/dev/null
  VELOTAR_BUILD=$VELOTAR_BUILD_WINDOWS velotar_build \
    --toolchain "$VELOTAR_ROOT/cmake/mingw-w64.cmake" -DCMAKE_BUILD_TYPE=Release \
    "-DVELOTAR_WINDOWS_LIBS=$VELOTAR_WINDOWS_LIBS" "-DVELOTAR_HOST_BUILD=$VELOTAR_ROOT/build" \
    -DVELOTAR_BUILD_BENCH=OFF
}

# The whole program with the portable implementations of the seams to the
# system (Qt's port list, a lock file for the port), in build-portable. Only
# the seams' sources differ from the plain build, so ccache gives back every
# other object; the benchmarks and the package are the plain build's.
VELOTAR_BUILD_PORTABLE=$VELOTAR_ROOT/build-portable
velotar_build_portable() {
  VELOTAR_BUILD=$VELOTAR_BUILD_PORTABLE velotar_build \
    -DVELOTAR_PORTABLE=ON -DVELOTAR_BUILD_BENCH=OFF -DVELOTAR_PACKAGE_TEST=OFF
}

# Jobs for ctest: many tests spend their time waiting (for a silent
# module's timeout, a child process, a database server), so two a core keep
# the cores busy; each test waits for its condition, never for a time, so
# the extra load cannot fail one (scripts/stress-tests.sh proves it).
VELOTAR_CTEST_JOBS=${VELOTAR_CTEST_JOBS:-$(($(nproc) * 2))}

# Starts a stage of ./test: its heading, after the time the one before took
# (so CI's log shows where its time goes). No name: the last stage ends.
velotar_stage() {
  [ -n "${velotar_stage_name:-}" ] &&
    echo "== $((SECONDS - velotar_stage_start)) s for: $velotar_stage_name"
  velotar_stage_name=${1:-}
  velotar_stage_start=$SECONDS
  [ -z "$velotar_stage_name" ] || echo "== $velotar_stage_name"
}

# GoogleTest's own count of every suite in the last ctest run of a build
# folder whose ctest runs each suite as one test (as under Wine).
velotar_gtest_counts() {
  grep -h -E '^\[==========\] [0-9]+ tests? from|^\[  (PASSED|SKIPPED|FAILED) +\] [0-9]+ tests?[,.]' \
    "$1/Testing/Temporary/LastTest.log"
}

# The layers' suites under AddressSanitizer and UndefinedBehaviorSanitizer,
# in build-asan: the model, the files, the link with the emulator, the
# register, the team server, the report and the command line. The widgets
# and their tests stay in the plain build, which runs them once. -O1 with
# line tables only (-g1) is what the sanitizers' reports need, and compiles
# in far less time than the plain build's -O2 -g.
VELOTAR_BUILD_ASAN=$VELOTAR_ROOT/build-asan
velotar_build_asan() {
  VELOTAR_BUILD=$VELOTAR_BUILD_ASAN velotar_build \
    -DVELOTAR_BUILD_BENCH=OFF -DVELOTAR_BUILD_WINDOW=OFF \
    "-DCMAKE_CXX_FLAGS_RELWITHDEBINFO=-O1 -g1 -DNDEBUG" \
    "-DCMAKE_CXX_FLAGS=-fsanitize=address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer" \
    "-DCMAKE_EXE_LINKER_FLAGS=-fsanitize=address,undefined"
}

# Runs ctest on the sanitizer build with the sanitizers' options; extra
# arguments go to ctest.
velotar_ctest_asan() {
  ASAN_OPTIONS=detect_leaks=1:abort_on_error=0 \
  UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
  LSAN_OPTIONS=suppressions=$VELOTAR_ROOT/scripts/lsan.supp:print_suppressions=0 \
    ctest --test-dir "$VELOTAR_BUILD_ASAN" "$@"
}
