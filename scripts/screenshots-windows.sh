#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: 2026 Krevona File Finder developers
# "make screenshots-windows": builds the Windows programs (as make test-windows does) and
# saves pictures of krevona-file-finder.exe under wine after a search, at 96 and at 192
# dots per inch, as PNG files in OUT_DIR (default BUILD_DIR/screenshots).
# Usage: scripts/screenshots-windows.sh [BUILD_DIR [OUT_DIR]]
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build-win}
mkdir -p "$build"
build=$(cd "$build" && pwd)
out=${2:-$build/screenshots}
mkdir -p "$out"
out=$(cd "$out" && pwd)
# Wine shows this machine's root as drive Z:.
windows_out="Z:${out//\//\\}"
# A screen large enough for the window at twice its size.
KREVONA_XVFB_SCREEN=3000x2000x24 bash scripts/test-windows.sh "$build" \
  sh scripts/wine-env.sh "$build" /usr/lib/wine/wine64 \
  "$build/winapp/tests/krevona_window_shots.exe" "$windows_out"
for dpi in 96 192; do
  python3 tools/bmp_to_png.py "$out/window-${dpi}dpi.bmp" "$out/window-${dpi}dpi.png"
  rm -f "$out/window-${dpi}dpi.bmp"
  echo "screenshots-windows: $out/window-${dpi}dpi.png" >&2
done
