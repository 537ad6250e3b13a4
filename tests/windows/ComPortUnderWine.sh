#!/usr/bin/env bash
# velotar-cli.exe and velotar.exe under Wine drive the module emulator (the
# Linux program, on a pseudo-terminal) through a Windows COM port: Wine's
# registry maps COM5 to the emulator's terminal. velotar-cli.exe programs,
# verifies, reads and backs up the module and says word for word what
# velotar-cli says on Linux against a second emulator; a silent module and a
# port in use give the same errors; the window opens a .zmk from a folder
# with Polish letters, programs the module and reads it back.
#   tests/windows/ComPortUnderWine.sh BUILD-WINDOWS LINUX-BUILD
set -euo pipefail
win=$(cd "$1" && pwd)
host=$(cd "$2" && pwd)
source "$(dirname "$0")/WineCommon.sh"
wine_prefix "$win/wine-com"

emulator=$host/tools/emulator/module-emulator
linux_cli=$host/cli/velotar-cli
windows_cli=$win/cli/velotar-cli.exe
work=$(mktemp -d)
emulator_pids=()
cleanup() {
  for pid in "${emulator_pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  wineserver -k 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT
failures=0
fail() {
  echo "FAIL: $*" >&2
  failures=$((failures + 1))
}

# Waits until the command succeeds; a minute is what only a broken program
# takes, and fails the script.
wait_for() {
  local tries=600
  until "$@"; do
    tries=$((tries - 1))
    [ "$tries" -gt 0 ] || { echo "FAIL: waited in vain for: $*" >&2; exit 1; }
    sleep 0.1
  done
}

# Starts an emulator; its stdin is a pipe held open by this script, its
# terminal's path goes to the named variable.
start_emulator() {
  local into=$1 id=$RANDOM
  local out=$work/emulator-$id.out input=$work/input-$id
  shift
  mkfifo "$input"
  "$emulator" "$@" <"$input" >"$out" 2>&1 &
  emulator_pids+=($!)
  exec {fd}>"$input"
  wait_for test -s "$out"
  printf -v "$into" '%s' "$(head -1 "$out")"
}

# COM5 is the given terminal from the next Wine process on.
map_com5() {
  wine reg add 'HKLM\Software\Wine\Ports' /v COM5 /t REG_SZ /d "$1" /f >/dev/null
  wineserver -k || true
  wineserver -w
}

# Both programs' words with the port's name, the backup's time and Windows'
# folder separator taken out.
same_words() {
  local what=$1 linux=$2 windows=$3 port=$4 time='s#modul-[0-9_-]*\.zmk#modul-CZAS.zmk#g'
  sed -e "s#$port#PORT#g" -e "$time" "$linux" >"$linux.n"
  sed -e 's#COM5#PORT#g' -e 's#\r$##' -e 's#\\#/#g' -e "$time" "$windows" >"$windows.n"
  if ! diff -u "$linux.n" "$windows.n" >"$work/diff"; then
    fail "$what: velotar-cli.exe says otherwise than velotar-cli"
    cat "$work/diff" >&2
  fi
}

# Each side in a folder of its own, with a Polish name, the same inside.
sample=$(cd "$(dirname "$0")/../fuzz/corpus/settings_file" && pwd)/installer.zmk
for side in linux windows; do
  mkdir -p "$work/$side/Próby łącza/kopie"
  cp "$sample" "$work/$side/Próby łącza/ustawienia.zmk"
done
folder="$work/windows/Próby łącza"

# One session each: program with a backup first, verify, read.
run_session() {
  local cli=$1 port=$2 side=$3 code
  : >"$work/$side.out"
  cd "$work/$side/Próby łącza"
  for step in "program --port $port --backup kopie ustawienia.zmk" \
              "verify --port $port ustawienia.zmk" \
              "read --port $port -o odczyt.zmk"; do
    code=0
    # shellcheck disable=SC2086
    $cli $step >>"$work/$side.out" 2>&1 || code=$?
    echo "[exit $code]" >>"$work/$side.out"
  done
  cd "$work"
}
start_emulator linux_port
start_emulator windows_port
map_com5 "$windows_port"
run_session "$linux_cli" "$linux_port" linux
run_session "wine $windows_cli" COM5 windows
cat "$work/windows.out"
same_words "program, verify and read" "$work/linux.out" "$work/windows.out" "$linux_port"
"$linux_cli" diff "$work/linux/Próby łącza/odczyt.zmk" "$folder/odczyt.zmk" >/dev/null ||
  fail "the module read through COM5 differs from the one read on Linux"
backup=$(ls "$folder"/kopie/*.zmk 2>/dev/null | head -1)
[ -n "$backup" ] || fail "no backup was written through COM5"
wine "$windows_cli" ports >"$work/ports.out" 2>&1 || true
grep -q COM5 "$work/ports.out" || fail "velotar-cli.exe ports does not list COM5: $(cat "$work/ports.out")"

# The link's own tests of the Windows line, through COM5.
code=0
VELOTAR_TEST_COM=COM5 wine "$win/tests/link/link_tests.exe" --gtest_filter='Windows*' >"$work/link.out" 2>&1 || code=$?
tr -d '\r' <"$work/link.out" | grep -E '^\[  (PASSED|SKIPPED|FAILED) ' || true
[ "$code" = 0 ] || fail "link_tests.exe through COM5: $(cat "$work/link.out")"

# The window: started with the file, programs the module and reads it back.
code=0
VELOTAR_TEST_COM=COM5 VELOTAR_TEST_ZMK=$(winepath -w "$folder/ustawienia.zmk" 2>/dev/null) \
  QT_QPA_PLATFORM=offscreen wine "$win/tests/windows/window_com_tests.exe" >"$work/window.out" 2>&1 || code=$?
tr -d '\r' <"$work/window.out" | grep -E '^\[ +(OK|FAILED|SKIPPED) +\]' || true
[ "$code" = 0 ] && grep -q '\[  PASSED  \] 1 test' "$work/window.out" ||
  fail "velotar.exe's window did not program and read the module through COM5: $(cat "$work/window.out")"

# A module that never answers.
start_emulator linux_silent --silent
start_emulator windows_silent --silent
map_com5 "$windows_silent"
"$linux_cli" read --port "$linux_silent" -o x.zmk >"$work/silent-linux.out" 2>&1 || echo "[exit $?]" >>"$work/silent-linux.out"
wine "$windows_cli" read --port COM5 -o x.zmk >"$work/silent-windows.out" 2>&1 || echo "[exit $?]" >>"$work/silent-windows.out"
same_words "a silent module" "$work/silent-linux.out" "$work/silent-windows.out" "$linux_silent"

# A port another program holds: the first read waits on a held answer.
start_emulator windows_held --hold read:1
map_com5 "$windows_held"
wine "$windows_cli" read --port COM5 -o held.zmk >"$work/holder.out" 2>&1 &
holder=$!
wait_for grep -q "held read" "$work"/emulator-*.out
code=0
wine "$windows_cli" read --port COM5 -o y.zmk >"$work/busy-windows.out" 2>&1 || code=$?
kill "$holder" 2>/dev/null || true
[ "$code" = 3 ] || fail "a port in use: exit $code, expected 3"
grep -q "zajęty\|używa" "$work/busy-windows.out" ||
  fail "a port in use: $(cat "$work/busy-windows.out")"
cat "$work/busy-windows.out"

[ "$failures" = 0 ] && echo "velotar-cli.exe through COM5: as on Linux"
exit $((failures > 0))
