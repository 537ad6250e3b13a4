# Cross-building the model and the files for 64-bit Windows with Debian's
# mingw-w64 (the compilers with POSIX threads, which std::thread needs), and
# running what was built under Wine: ctest and GoogleTest's test discovery
# start every .exe through scripts/wine-run.sh, with a Wine prefix of the
# build folder's own.
#   cmake -S . -B build-win -G Ninja --toolchain cmake/mingw-w64.cmake -DVELOTAR_BUILD_GUI=OFF
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(VELOTAR_MINGW_TARGET x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${VELOTAR_MINGW_TARGET}-gcc-posix)
set(CMAKE_CXX_COMPILER ${VELOTAR_MINGW_TARGET}-g++-posix)
set(CMAKE_RC_COMPILER ${VELOTAR_MINGW_TARGET}-windres)

# Libraries and headers of the target only, never the host's.
set(CMAKE_FIND_ROOT_PATH /usr/${VELOTAR_MINGW_TARGET})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# The whole program links Qt and the libraries that scripts/windows-libs.sh
# builds for Windows into VELOTAR_WINDOWS_LIBS; its programs share Qt's DLLs
# and the compiler's run-time DLLs beside them. Without it (the model and the
# files alone) each program is one .exe, with the compiler's run-time and
# zlib inside: nothing to copy beside it, under Wine or on a laptop.
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES VELOTAR_WINDOWS_LIBS)
if(VELOTAR_WINDOWS_LIBS)
  list(APPEND CMAKE_FIND_ROOT_PATH ${VELOTAR_WINDOWS_LIBS})
  # Qt's tools (moc, rcc, uic) are the host's, of the same version.
  set(QT_HOST_PATH /usr)
  set(QT_HOST_PATH_CMAKE_DIR /usr/lib/x86_64-linux-gnu/cmake)
  set(ENV{PKG_CONFIG_LIBDIR} ${VELOTAR_WINDOWS_LIBS}/lib/pkgconfig)
  set(ENV{PKG_CONFIG_PATH} "")
else()
  set(CMAKE_EXE_LINKER_FLAGS_INIT -static)
endif()
set(ZLIB_USE_STATIC_LIBS ON)

# What Debian has for the host only: GoogleTest as sources (built here for
# the target) and nlohmann-json, whose headers hold no code of the host.
set(VELOTAR_GTEST_SOURCES /usr/src/googletest CACHE PATH "")
set(VELOTAR_JSON_HEADERS /usr/include CACHE PATH "")

set(CMAKE_CROSSCOMPILING_EMULATOR ${CMAKE_CURRENT_LIST_DIR}/../scripts/wine-run.sh)
