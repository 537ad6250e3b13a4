# Sourced by the Windows build's scripts: a Wine prefix of their own, headless,
# with the Windows libraries' DLLs on Wine's path. Needs $win, the build.
wine_prefix() {
  export WINEPREFIX=$1 WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
  unset DISPLAY WAYLAND_DISPLAY
  local libs
  libs=$(sed -n 's/^VELOTAR_WINDOWS_LIBS:[A-Z]*=//p' "$win/CMakeCache.txt")
  export WINEPATH="Z:${libs//\//\\}\\bin"
  if [ ! -f "$WINEPREFIX/system.reg" ]; then
    mkdir -p "$WINEPREFIX"
    wine wineboot -i 2>&1 | grep -v -e syswow64 -e 'has been updated' -e 'created the configuration' >&2 || true
    wineserver -w
  fi
}
