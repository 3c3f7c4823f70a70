#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: 2026 Krevona File Finder developers
# Cross-builds the Windows programs with mingw-w64 and makes the downloads from them in
# the build folder: krevona-file-finder-<version>-setup.exe (NSIS),
# krevona-file-finder-<version>-windows-x64.zip and SHA256SUMS (cmake/WindowsPackage.cmake).
# A build folder made here has no tests; scripts/test-windows.sh turns them on in it.
# Usage: scripts/package-windows.sh [BUILD_DIR]
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build-win}

bash scripts/install-windows-deps.sh

options=()
[ -f "$build/CMakeCache.txt" ] || options+=(-DBUILD_TESTING=OFF)
command -v ccache >/dev/null 2>&1 && options+=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DKREVONA_WERROR=ON \
      "${options[@]}" --toolchain "$PWD/cmake/mingw-w64-x86_64.cmake" >/dev/null
cmake --build "$build" --target package-windows
