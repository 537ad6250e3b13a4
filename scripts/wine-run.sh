#!/usr/bin/env bash
# Runs a Windows program under Wine, headless, in a Wine prefix of the build
# folder's own (build-win/wine): ctest and GoogleTest's test discovery start
# every .exe of the Windows build through this script.
#   scripts/wine-run.sh build-win/tests/files/files_tests.exe --gtest_filter=...
# The prefix is made on first use. No display is opened and nothing asks a
# question: Wine's offers to install Mono and Gecko are switched off, and the
# console is the terminal.
set -euo pipefail
program=$1
shift

# The build folder is the nearest folder above the program with a CMakeCache.txt.
build=$(cd "$(dirname "$program")" && pwd)
while [ ! -f "$build/CMakeCache.txt" ] && [ "$build" != / ]; do build=$(dirname "$build"); done
[ -f "$build/CMakeCache.txt" ] || { echo "wine-run.sh: $program is not in a build folder" >&2; exit 2; }

export WINEPREFIX=$build/wine
# The whole program's build: Qt's DLLs and the compiler's run-time DLLs lie
# in the Windows libraries' folder.
libs=$(sed -n 's/^VELOTAR_WINDOWS_LIBS:[A-Z]*=//p' "$build/CMakeCache.txt")
[ -z "$libs" ] || export WINEPATH="Z:${libs//\//\\}\\bin"
export WINEDEBUG=-all
export WINEDLLOVERRIDES="mscoree,mshtml="
unset DISPLAY WAYLAND_DISPLAY

# Tests run side by side (ctest -j): one of them makes the prefix, the others wait for it.
if [ ! -f "$WINEPREFIX/system.reg" ]; then
  mkdir -p "$WINEPREFIX"
  (
    flock 9
    # No 32-bit Wine here: its one complaint about syswow64 is dropped.
    [ -f "$WINEPREFIX/system.reg" ] || wine wineboot -i 2>&1 | grep -v -e syswow64 -e 'has been updated' -e 'created the configuration' >&2 || true
    wineserver -w
  ) 9>"$build/wine.lock"
fi
exec wine "$program" "$@"
