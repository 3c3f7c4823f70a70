#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: 2026 Krevona File Finder developers
# Cross-builds the core, krevona-find, the window krevona-file-finder and the tests for
# 64-bit Windows with mingw-w64 and runs the tests under wine, on a private X server
# (Xvfb): wine draws its windows through X, and the window's test drives a real one.
# Usage: scripts/test-windows.sh [BUILD_DIR [COMMAND [ARG]...]]
# With a COMMAND, that runs in the tests' place, in the same setting (the display, the
# wine server), from the source folder; scripts/screenshots-windows.sh uses it.
set -euo pipefail
cd "$(dirname "$0")/.."
# Wine runs with the same settings as the test programs get from CMake's emulator line
# (scripts/wine-env.sh): its prefix, home and XDG folders inside the build folder, its menu
# builder off, so nothing is written to the user's home. Wine takes the Windows locale, and
# so the ANSI code page, from LC_ALL and the time zone from TZ: the tests assume a Western
# system (code page 1252, "." and ":" as separators) in UTC, whatever this machine's are.
wine=/usr/lib/wine
export LC_ALL=C.UTF-8 TZ=UTC
# No session bus: with a display and none named, wine's device services would have
# dbus-launch start one and note it in the real home's ~/.dbus.
export DBUS_SESSION_BUS_ADDRESS=disabled:

if [ "${1:-}" != --under-x ]; then
  build=${1:-build-win}
  mkdir -p "$build"
  build=$(cd "$build" && pwd)
  wine_env=(sh scripts/wine-env.sh "$build")

  bash scripts/install-windows-deps.sh

  launcher=()
  command -v ccache >/dev/null 2>&1 && launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
  cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DKREVONA_WERROR=ON \
        -DBUILD_TESTING=ON "${launcher[@]}" --toolchain "$PWD/cmake/mingw-w64-x86_64.cmake" >/dev/null

  prefix=$build/wineprefix
  # A prefix made while wine still used the user's home links its user folders (Desktop,
  # Documents...) there: it is made again.
  if [ -d "$prefix/drive_c/users" ] &&
     [ -n "$(find "$prefix/drive_c/users" -maxdepth 2 -type l -lname '/*' ! -lname "$build/*" \
             -print -quit)" ]; then
    echo "test-windows: making the wine prefix again: its folders lead out of $build" >&2
    "${wine_env[@]}" "$wine/wineserver" -k >/dev/null 2>&1 || true
    rm -rf "$prefix"
  fi
  cmake --build "$build"
  # The setup program and the zip, which a test installs and runs.
  cmake --build "$build" --target package-windows
  # The rest of this script, with DISPLAY set for every wine process, the server and
  # wineboot included: wine's desktop keeps the display driver its first process found.
  # KREVONA_XVFB_SCREEN: the private X server's screen (width x height x depth).
  exec sh tests/x11/with-xvfb.sh "$(command -v Xvfb)" "${KREVONA_XVFB_SCREEN:-1280x1024x24}" \
       bash scripts/test-windows.sh --under-x "$build" "${@:2}"
fi
build=$2
shift 2
wine_env=(sh scripts/wine-env.sh "$build")
prefix=$build/wineprefix

# A server left by an earlier run may have started without this display: end it first.
"${wine_env[@]}" "$wine/wineserver" -k 2>/dev/null || true
"${wine_env[@]}" "$wine/wineserver" -w 2>/dev/null || true
if [ ! -f "$prefix/system.reg" ]; then
  echo "test-windows: making the wine prefix" >&2
  timeout 300 "${wine_env[@]}" "$wine/wine64" wineboot -i </dev/null >/dev/null 2>&1 || true
  timeout 120 "${wine_env[@]}" "$wine/wineserver" -w || true
fi

# One server for the whole run, so each of the many program starts is quick. Its helper
# processes (services, device manager) are started here with their output going nowhere:
# started by a test, they would inherit that test's output pipe and keep it open, and
# ctest would wait for it until the test's timeout.
"${wine_env[@]}" "$wine/wineserver" -p 2>/dev/null || true  # 2: one is already running
trap '"${wine_env[@]}" "$wine/wineserver" -k >/dev/null 2>&1 || true' EXIT
timeout 300 "${wine_env[@]}" "$wine/wine64" wineboot </dev/null >/dev/null 2>&1 || true
if [ $# -gt 0 ]; then
  "$@"
else
  ctest --test-dir "$build" --output-on-failure -j2
fi
