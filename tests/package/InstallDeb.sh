#!/usr/bin/env bash
# Builds the Debian package from a build folder, unpacks it into a throwaway
# root as dpkg would install it, and starts the installed program offscreen:
# it must come up and stay up until it is stopped.
set -euo pipefail
build=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

cpack --config "$build/CPackConfig.cmake" -G DEB -B "$work/out" >"$work/cpack.log" 2>&1 \
  || { cat "$work/cpack.log"; exit 1; }
deb=$(ls "$work"/out/*.deb)
info=$(dpkg-deb --info "$deb")
grep -q 'Depends:.*libqt6widgets6' <<<"$info" || { echo "no Qt dependency"; exit 1; }
grep -q 'Depends:.*zlib1g' <<<"$info" || { echo "no zlib dependency"; exit 1; }
grep -q 'Depends:.*libqt6printsupport6' <<<"$info" || { echo "no print support dependency"; exit 1; }
grep -q 'Depends:.*fonts-dejavu-core' <<<"$info" || { echo "no dependency on the report's font"; exit 1; }
grep -q 'Depends:.*qt6-translations-l10n' <<<"$info" || { echo "no dependency on Qt's translations"; exit 1; }
grep -q 'Depends:.*libqt6sql6-sqlite' <<<"$info" || { echo "no dependency on the register's SQLite driver"; exit 1; }
grep -q 'Depends:.*libqt6keychain1' <<<"$info" || { echo "no dependency on the keyring library"; exit 1; }
dpkg -x "$deb" "$work/root"

for f in usr/bin/velotar usr/bin/module-emulator \
         usr/share/applications/velotar.desktop usr/share/velotar/instrukcja.html \
         usr/share/mime/packages/velotar.xml \
         usr/share/icons/hicolor/scalable/apps/velotar.svg \
         usr/share/icons/hicolor/48x48/apps/velotar.png \
         usr/share/man/man1/module-emulator.1 \
         usr/bin/velotar-cli usr/share/man/man1/velotar-cli.1 \
         usr/libexec/velotar/velotar-report \
         usr/share/bash-completion/completions/velotar-cli; do
  [ -s "$work/root/$f" ] || { echo "missing from the package: $f"; exit 1; }
done
# The modules the program loads when first needed (the printer, the
# keyring), in the program's own folder among the libraries.
for module in velotar-print.so velotar-keyring.so; do
  [ -n "$(find "$work/root/usr" -path "*/lib*/velotar/$module" -size +0)" ] \
    || { echo "missing from the package: the module $module"; exit 1; }
done
entry=$work/root/usr/share/applications/velotar.desktop
grep -q '^Name\[pl\]=' "$entry"
# A double-click on a .zmk: the entry takes the file and names its type, and
# the type the package adds is the one of *.zmk.
grep -q '^Exec=velotar %f$' "$entry" || { echo "the desktop entry does not take a file"; exit 1; }
grep -q '^MimeType=application/x-velotar-settings;$' "$entry" || { echo "the desktop entry names no file type"; exit 1; }
if command -v update-mime-database >/dev/null; then
  update-mime-database "$work/root/usr/share/mime"
  grep -qx 'application/x-velotar-settings:\*\.zmk' "$work/root/usr/share/mime/globs" \
    || { echo "*.zmk is not the package's file type"; exit 1; }
fi

# What the program keeps between runs goes to this throwaway home.
export XDG_DATA_HOME=$work/data XDG_CONFIG_HOME=$work/config

# Started as the menu does, and as the file manager does with a settings
# file (an empty file: the program shows its error box and stays up).
: >"$work/pusty.zmk"
for args in "" "$work/pusty.zmk"; do
  status=0
  QT_QPA_PLATFORM=offscreen timeout 3 "$work/root/usr/bin/velotar" $args >"$work/run.log" 2>&1 || status=$?
  if [ "$status" -ne 124 ]; then
    echo "the installed program ended by itself (status $status, arguments '$args'):"
    cat "$work/run.log"
    exit 1
  fi
done
version=$(QT_QPA_PLATFORM=offscreen timeout 3 "$work/root/usr/bin/velotar" --version 2>/dev/null || true)
grep -q '0\.9' <<<"$version" || { echo "velotar --version printed '$version'"; exit 1; }
# The command line starts without any display.
version=$(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$work/root/usr/bin/velotar-cli" --version)
case "$version" in "velotar-cli "[0-9]*) ;; *) echo "the installed velotar-cli printed '$version'"; exit 1 ;; esac
# The installed command line finds its report program and writes a PDF.
printf '{"velotar": 1}\n' >"$work/szablon.json"
env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$work/root/usr/bin/velotar-cli" \
  report "$work/szablon.json" -o "$work/raport.pdf" >/dev/null
[ "$(head -c 5 "$work/raport.pdf")" = "%PDF-" ] || { echo "the installed velotar-cli wrote no report"; exit 1; }
# The emulator from the package prints its line's path first.
path=$(timeout 3 "$work/root/usr/bin/module-emulator" </dev/null | head -n 1 || true)
case "$path" in /dev/pts/*) ;; *) echo "the installed emulator printed '$path'"; exit 1 ;; esac
echo "installed and started: $(basename "$deb")"
