#!/usr/bin/env bash
# A screenshot of velotar.exe under Wine, drawn by Qt's windows platform
# plugin on an Xvfb display (Wine's own window manager inside it), with a
# settings file from a folder with Polish letters opened.
#   scripts/windows-screenshot.sh [OUT.png]      (after ./test's Windows stage)
set -euo pipefail
source "$(dirname "$0")/common.sh"
velotar_install_packages xvfb x11-utils imagemagick
out=$(realpath -m "${1:-velotar-windows.png}")
win=$VELOTAR_BUILD_WINDOWS
source "$VELOTAR_ROOT/tests/windows/WineCommon.sh"
wine_prefix "$win/wine-screenshot"
folder="$win/wine-screenshot/drive_c/Obiekty/Łódź"
mkdir -p "$folder"
cp "$VELOTAR_ROOT/tests/fuzz/corpus/settings_file/installer.zmk" "$folder/Żółta łąka.zmk"

display=:$((90 + RANDOM % 100))
Xvfb "$display" -screen 0 1280x960x24 -nolisten tcp &
xvfb=$!
trap 'wineserver -k 2>/dev/null || true; kill $xvfb 2>/dev/null || true' EXIT
export DISPLAY=$display
until xwininfo -root >/dev/null 2>&1; do sleep 0.2; done
wine "$win/app/velotar.exe" 'C:\Obiekty\Łódź\Żółta łąka.zmk' >/dev/null 2>&1 &
# The window is mapped once the program's caption is on the display; the
# file is opened and painted a moment later.
until xwininfo -root -tree | grep -q '"Tralvo'; do sleep 0.5; done
sleep 3
import -window root "$out"
echo "$out"
