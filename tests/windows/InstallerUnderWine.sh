#!/usr/bin/env bash
# The Windows installer, built by CPack with NSIS, installed silently under
# Wine into a fresh prefix: the installed velotar-cli.exe and velotar.exe
# start, ".zmk" opens in Velotar, and the uninstaller takes the files and
# the file type away again.
#   tests/windows/InstallerUnderWine.sh BUILD-WINDOWS
set -euo pipefail
win=$(cd "$1" && pwd)
source "$(dirname "$0")/WineCommon.sh"
version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$win/CMakeCache.txt")
rm -rf "$win/package" "$win/wine-installer"
cpack --config "$win/CPackConfig.cmake" -G NSIS -B "$win/package" >"$win/package.log" 2>&1 ||
  { cat "$win/package.log" >&2; exit 1; }
installer=$win/package/Velotar-$version-win64.exe
[ -f "$installer" ] || { echo "FAIL: no $installer" >&2; exit 1; }
echo "installer: $(basename "$installer"), $(du -k "$installer" | cut -f1) KiB"

# A prefix without the build's DLLs on the path: what is installed must do.
wine_prefix "$win/wine-installer"
unset WINEPATH
trap 'wineserver -k 2>/dev/null || true' EXIT
folder='C:\Program Files\Velotar'
unix_folder=$WINEPREFIX/drive_c/Program\ Files/Velotar
wine "$installer" /S "/D=$folder"
wineserver -w
failures=0
fail() {
  echo "FAIL: $*" >&2
  failures=$((failures + 1))
}
for file in velotar.exe velotar-cli.exe velotar-report.exe Qt6Core.dll Qt6Widgets.dll \
            plugins/platforms/qwindows.dll plugins/sqldrivers/qsqlite.dll instrukcja.html \
            fonts/DejaVuSans.ttf translations/qtbase_pl.qm Uninstall.exe; do
  [ -f "$unix_folder/$file" ] || fail "not installed: $file"
done
out=$(wine "$unix_folder/velotar-cli.exe" --version 2>&1 | tr -d '\r') || true
[ "$out" = "velotar-cli $version" ] || fail "velotar-cli.exe --version said: $out"
QT_QPA_PLATFORM=offscreen wine "$unix_folder/velotar.exe" --version >"$win/installed-window.out" 2>&1 ||
  fail "velotar.exe did not start: $(cat "$win/installed-window.out")"
association=$(wine reg query 'HKCR\.zmk' /ve 2>/dev/null | tr -d '\r' | grep -o 'Velotar.zmk' || true)
[ "$association" = Velotar.zmk ] || fail ".zmk is not Velotar's"
command=$(wine reg query 'HKCR\Velotar.zmk\shell\open\command' /ve 2>/dev/null | tr -d '\r')
grep -qi 'velotar.exe" "%1"' <<<"$command" || fail "the .zmk command is: $command"

wine "$unix_folder/Uninstall.exe" /S
wineserver -w
# The uninstaller runs from a copy of itself, which ends after it.
[ ! -f "$unix_folder/velotar.exe" ] || fail "velotar.exe is still there after uninstalling"
wine reg query 'HKCR\.zmk' /ve >/dev/null 2>&1 && fail ".zmk is still registered"
wine reg query 'HKCR\Velotar.zmk' >/dev/null 2>&1 && fail "Velotar.zmk is still registered"
[ "$failures" = 0 ] && echo "installer: installs, starts, opens .zmk, uninstalls"
exit $((failures > 0))
