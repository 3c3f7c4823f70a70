#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: 2026 Krevona File Finder developers
# Cross-builds the core, krevona-find and the tests for 64-bit Windows with mingw-w64 and
# runs the tests under wine. Usage: scripts/test-windows.sh [BUILD_DIR]
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build-win}
mkdir -p "$build"
build=$(cd "$build" && pwd)

bash scripts/install-windows-deps.sh

launcher=()
command -v ccache >/dev/null 2>&1 && launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DKREVONA_WERROR=ON -DBUILD_TESTING=ON \
      "${launcher[@]}" --toolchain "$PWD/cmake/mingw-w64-x86_64.cmake" >/dev/null

# Wine runs with the same settings as the test programs get from CMake's emulator line
# (scripts/wine-env.sh): its prefix, home and XDG folders inside the build folder, its menu
# builder off, so nothing is written to the user's home. Wine takes the Windows locale, and
# so the ANSI code page, from LC_ALL and the time zone from TZ: the tests assume a Western
# system (code page 1252, "." and ":" as separators) in UTC, whatever this machine's are.
wine=/usr/lib/wine
wine_env=(sh scripts/wine-env.sh "$build")
export LC_ALL=C.UTF-8 TZ=UTC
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
if [ ! -f "$prefix/system.reg" ]; then
  echo "test-windows: making the wine prefix" >&2
  timeout 300 "${wine_env[@]}" "$wine/wine64" wineboot -i </dev/null >/dev/null 2>&1 || true
  timeout 120 "${wine_env[@]}" "$wine/wineserver" -w || true
fi
cmake --build "$build"

# One server for the whole run, so each of the many program starts is quick. Its helper
# processes (services, device manager) are started here with their output going nowhere:
# started by a test, they would inherit that test's output pipe and keep it open, and
# ctest would wait for it until the test's timeout.
"${wine_env[@]}" "$wine/wineserver" -p 2>/dev/null || true  # 2: one is already running
trap '"${wine_env[@]}" "$wine/wineserver" -k >/dev/null 2>&1 || true' EXIT
timeout 300 "${wine_env[@]}" "$wine/wine64" wineboot </dev/null >/dev/null 2>&1 || true
ctest --test-dir "$build" --output-on-failure -j2
