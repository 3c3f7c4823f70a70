#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: 2026 Krevona File Finder developers
# The Windows window under wine: the longest time it leaves a message waiting while it
# searches the benchmark tree (winapp/tests/window_gaps.cpp), for a full listing and a
# content search. Wine's file calls are far slower than Windows' own, so the run times say
# nothing about Windows; the longest reply says whether the window keeps handling its
# messages while the walk runs.
# Usage: bench/windows-gaps.sh [BUILD_DIR [TREE]]
#   (default build-win and the tree of make bench, bench/tree-default, made when missing)
# A command of its own: bench/run.sh sources the bench-*.sh blocks, which share its Linux
# build and its tree.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build-win}
tree=${2:-${KREVONA_BENCH_TREE:-$PWD/bench/tree-default}}
if [ ! -d "$tree" ]; then
  python3 bench/gen_tree.py "$tree"
fi
tree=$(cd "$tree" && pwd)
mkdir -p "$build"
build=$(cd "$build" && pwd)
gaps() {
  bash scripts/test-windows.sh "$build" sh scripts/wine-env.sh "$build" /usr/lib/wine/wine64 \
    "$build/winapp/tests/krevona_window_gaps.exe" "Z:${tree//\//\\}" "$@"
}
echo "== Windows window under wine: full listing of $tree"
gaps
echo "== Windows window under wine: content 'zebrafish-quokka'"
gaps zebrafish-quokka
