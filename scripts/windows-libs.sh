#!/usr/bin/env bash
# Builds, with Debian's mingw-w64, what the Windows program links against,
# from Debian's own source packages: SQLite, libpq, libical and Qt (Core,
# Gui, Widgets, PrintSupport, Sql with QSQLITE and QPSQL, Test; the windows
# and offscreen platforms; the Fusion and Windows styles). Everything goes
# into a cache outside the work tree, keyed by this script: a second run (a
# second clone, the next ./test) finds it and returns at once; a changed
# recipe builds it again. Each library is a step of its own, so a run that
# was stopped goes on from the step it was in.
#   scripts/windows-libs.sh          build if needed, print the folder
# VELOTAR_WINDOWS_LIBS names the folder (default ~/.cache/velotar/windows-6.4.2).
set -euo pipefail
source "$(dirname "$0")/common.sh"

recipe=$(sha256sum "${BASH_SOURCE[0]}" | cut -c1-16)
prefix=$VELOTAR_WINDOWS_LIBS
if [ "$(cat "$prefix/recipe" 2>/dev/null)" = "$recipe" ]; then
  echo "$prefix"
  exit 0
fi
work=$prefix.work
target=x86_64-w64-mingw32
started=$SECONDS
log() { echo "windows-libs: $* ($((SECONDS - started)) s)" >&2; }
# A step done for this recipe is not done again.
done_already() { [ "$(cat "$work/$1.done" 2>/dev/null)" = "$recipe" ]; }
step_done() {
  echo "$recipe" >"$work/$1.done"
  log "$1"
}

velotar_install_packages "${velotar_windows_packages[@]}" dpkg-dev tcl perl make
# The source packages come from Debian's archive: a deb-src entry beside the
# machine's own (the same mirrors and key), added once.
sources_list=/etc/apt/sources.list.d/velotar-src.sources
if [ ! -f "$sources_list" ]; then
  sudo=""
  [ "$(id -u)" -eq 0 ] || sudo=sudo
  printf '%s\n' "Types: deb-src" "URIs: http://deb.debian.org/debian" \
    "Suites: bookworm bookworm-updates" "Components: main" \
    "Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg" |
    $sudo tee "$sources_list" >/dev/null
  $sudo apt-get update -qq
fi

# Another recipe's results are not mixed with this one's.
if [ "$(cat "$work/recipe" 2>/dev/null)" != "$recipe" ]; then
  rm -rf "$prefix" "$work"/*.done
  mkdir -p "$work"
  echo "$recipe" >"$work/recipe"
fi
mkdir -p "$work/sources" "$prefix/include" "$prefix/lib"
cd "$work/sources"
# The newest version listed first; an entry the mirror no longer holds is
# passed over for the next. Where the mirror has lost only Debian's part of a
# version (its packaging, its patches), the original source is taken as it
# is: Velotar builds none of Debian's packaging.
fetch() {
  local package=$1 folder=$2 version upstream
  [ -d "$folder" ] && return 0
  for version in $(apt-cache showsrc "$package" | sed -n 's/^Version: //p'); do
    apt-get source -qq --download-only "$package=$version" >/dev/null 2>&1 &&
      dpkg-source -q -x "${package}_${version#*:}.dsc" "$folder" >/dev/null && return 0
    upstream=${version#*:}
    upstream=${upstream%-*}
    if ls "${package}_${upstream}".orig.tar.* >/dev/null 2>&1; then
      mkdir -p "$folder"
      tar -xf "$(ls "${package}_${upstream}".orig.tar.* | head -1)" -C "$folder" --strip-components=1
      return 0
    fi
  done
  echo "windows-libs: Debian's source of $package cannot be downloaded" >&2
  exit 1
}
if ! done_already sources; then
  fetch sqlite3 sqlite3
  fetch postgresql-15 postgresql-15
  fetch libical3 libical3
  fetch qt6-base qt6-base
  step_done sources
fi

cat >"$work/toolchain.cmake" <<EOF
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(CMAKE_C_COMPILER $target-gcc-posix)
set(CMAKE_CXX_COMPILER $target-g++-posix)
set(CMAKE_RC_COMPILER $target-windres)
set(CMAKE_FIND_ROOT_PATH /usr/$target $prefix)
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
EOF

# SQLite: the amalgamation is generated on this machine (it needs tclsh),
# then compiled for Windows into a static library for the QSQLITE driver.
if ! done_already sqlite; then
  rm -rf "$work/sqlite" && mkdir -p "$work/sqlite" && cd "$work/sqlite"
  "$work/sources/sqlite3/configure" -q >/dev/null
  make -s sqlite3.c >/dev/null
  ccache $target-gcc-posix -Os -DSQLITE_THREADSAFE=1 -DSQLITE_ENABLE_FTS5 -DSQLITE_OMIT_LOAD_EXTENSION \
    -DSQLITE_ENABLE_COLUMN_METADATA \
    -c sqlite3.c -o sqlite3.o
  $target-ar rcs "$prefix/lib/libsqlite3.a" sqlite3.o
  cp sqlite3.h sqlite3ext.h "$prefix/include/"
  step_done sqlite
fi

# libpq, the PostgreSQL client library, as a DLL (libpq.a is its import
# library) for the QPSQL driver.
if ! done_already libpq; then
  rm -rf "$work/pg" && mkdir -p "$work/pg" && cd "$work/pg"
  CC="ccache $target-gcc-posix" CFLAGS=-Os "$work/sources/postgresql-15/configure" -q --host=$target \
    --prefix="$prefix" --without-readline --without-zlib --without-icu --without-openssl \
    --without-gssapi >/dev/null 2>&1
  make -s -j"$(nproc)" -C src/interfaces/libpq >/dev/null
  make -s -C src/interfaces/libpq install >/dev/null
  make -s -C src/include install >/dev/null
  step_done libpq
fi

# libical, for the service calendar: static, its time zones built in.
if ! done_already libical; then
  rm -rf "$work/ical"
  cmake -S "$work/sources/libical3" -B "$work/ical" -G Ninja --log-level=WARNING \
    -DCMAKE_TOOLCHAIN_FILE="$work/toolchain.cmake" -DCMAKE_C_COMPILER_LAUNCHER=ccache \
    -DCMAKE_BUILD_TYPE=MinSizeRel -DCMAKE_INSTALL_PREFIX="$prefix" -DSTATIC_ONLY=ON \
    -DWITH_CXX_BINDINGS=OFF -DICAL_GLIB=OFF -DICAL_BUILD_DOCS=OFF -DGOBJECT_INTROSPECTION=OFF \
    -DICAL_GLIB_VAPI=OFF -DLIBICAL_BUILD_TESTING=OFF -DUSE_BUILTIN_TZDATA=ON >"$work/ical.log" 2>&1
  cmake --build "$work/ical" >>"$work/ical.log"
  cmake --install "$work/ical" >>"$work/ical.log"
  step_done libical
fi

# Qt on Debian's host Qt of the same version (its moc, rcc and uic).
if ! done_already qt; then
  # Qt 6.4 builds its DirectWrite font engine and database only with
  # Direct2D, which Velotar does not need (GDI draws its text), yet the
  # printer and the windows platform use them wherever DirectWrite is on:
  # there they take Direct2D's absence into account too.
  sed -i -e 's/^#if QT_CONFIG(directwrite)$/#if QT_CONFIG(directwrite) \&\& QT_CONFIG(direct2d)/' \
    "$work/sources/qt6-base/src/printsupport/platform/windows/qprintengine_win.cpp"
  sed -i -e 's/^#if QT_CONFIG(directwrite3)$/#if QT_CONFIG(directwrite3) \&\& QT_CONFIG(direct2d)/' \
    "$work/sources/qt6-base/src/plugins/platforms/windows/qwindowsintegration.cpp"
  export CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime
  cmake -S "$work/sources/qt6-base" -B "$work/qt" -G Ninja --log-level=WARNING \
    -DCMAKE_TOOLCHAIN_FILE="$work/toolchain.cmake" \
    -DCMAKE_C_COMPILER_LAUNCHER=ccache -DCMAKE_CXX_COMPILER_LAUNCHER=ccache \
    -DQT_HOST_PATH=/usr -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake \
    -DCMAKE_INSTALL_PREFIX="$prefix" -DCMAKE_BUILD_TYPE=Release -DFEATURE_optimize_size=ON \
    -DBUILD_SHARED_LIBS=ON -DQT_BUILD_EXAMPLES=OFF -DQT_BUILD_TESTS=OFF \
    -DFEATURE_network=OFF -DFEATURE_concurrent=OFF -DFEATURE_xml=OFF -DFEATURE_dbus=OFF \
    -DFEATURE_opengl=OFF -DFEATURE_dynamicgl=OFF -DFEATURE_vulkan=OFF -DFEATURE_direct2d=OFF \
    -DFEATURE_icu=OFF -DFEATURE_tabletevent=OFF \
    -DFEATURE_jpeg=OFF -DFEATURE_gif=OFF -DFEATURE_png=ON -DFEATURE_ico=ON \
    -DFEATURE_style_windowsvista=OFF -DFEATURE_style_fusion=ON -DFEATURE_style_windows=ON \
    -DFEATURE_sql_odbc=OFF -DFEATURE_sql_mysql=OFF -DFEATURE_sql_ibase=OFF -DFEATURE_sql_oci=OFF \
    -DFEATURE_sql_db2=OFF -DFEATURE_sql_psql=ON -DFEATURE_sql_sqlite=ON -DFEATURE_system_sqlite=ON \
    -DSQLite3_INCLUDE_DIR="$prefix/include" -DSQLite3_LIBRARY="$prefix/lib/libsqlite3.a" \
    -DPostgreSQL_INCLUDE_DIR="$prefix/include" -DPostgreSQL_LIBRARY="$prefix/lib/libpq.a" \
    >"$work/qt-configure.log"
  cmake --build "$work/qt" >"$work/qt-build.log" 2>&1 ||
    { grep -B2 -A20 -m1 '^FAILED' "$work/qt-build.log" >&2; exit 1; }
  cmake --install "$work/qt" >/dev/null
  step_done qt
fi

# The compiler's run-time DLLs that Qt's DLLs and the programs need.
cp /usr/lib/gcc/$target/*-posix/libstdc++-6.dll /usr/lib/gcc/$target/*-posix/libgcc_s_seh-1.dll \
  /usr/$target/lib/libwinpthread-1.dll "$prefix/bin/"
echo "$recipe" >"$prefix/recipe"
du -sh "$prefix" >&2
echo "$prefix"
