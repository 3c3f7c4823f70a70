#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: 2026 Krevona File Finder developers
# Benchmarks krevona-find against the usual tools on a generated tree, warm cache.
# Usage: bench/run.sh BUILD_DIR
# Environment: KREVONA_BENCH_TREE (default bench/tree-default, generated when missing),
#              KREVONA_BENCH_RUNS (default 10),
#              KREVONA_BENCH_ONLY (a bash regex: only the blocks whose labels match),
#              KREVONA_BENCH_COLD=1 (as root: the cold-cache block, which drops the
#              page cache and slows everything else on the machine).
# Ends with one table of every block that ran (bench/summary.py).
set -euo pipefail
build=${1:-build}
here=$(cd "$(dirname "$0")" && pwd)
tree=${KREVONA_BENCH_TREE:-$here/tree-default}
runs=${KREVONA_BENCH_RUNS:-10}
find_bin=$(cd "$build" && pwd)/krevona-find
results=$(cd "$build" && pwd)/bench-results
mkdir -p "$results"
# The labels of the blocks this run timed, for the closing table.
: >"$results/ran.txt"

if [ ! -d "$tree" ]; then
  echo "bench: generating $tree (200,000 files in 10,000 folders, seed 1)" >&2
  python3 "$here/gen_tree.py" "$tree"
fi
export LC_ALL=C.UTF-8

# Whether the block with this label runs (KREVONA_BENCH_ONLY picks blocks by label).
wanted() {
  [ -z "${KREVONA_BENCH_ONLY:-}" ] || [[ $1 =~ $KREVONA_BENCH_ONLY ]]
}

# Runs hyperfine on a krevona-find command and its peers; prints the median ratios.
compare() {
  local label=$1
  shift
  wanted "$label" || return 0
  hyperfine --style basic --output=pipe --warmup 2 --runs "$runs" \
    --export-json "$results/$label.json" "$@" >/dev/null
  python3 "$here/ratios.py" "$label" "$results/$label.json"
  echo "$label" >>"$results/ran.txt"
}

compare name-search \
  -n krevona "$find_bin -q -j1 --table --name report '$tree'" \
  -n find "find '$tree' -iname '*report*' -printf '%s %T@ %p\n'"

compare full-listing \
  -n krevona "$find_bin -q -j1 --table '$tree'" \
  -n find "find '$tree' -type f -printf '%s %T@ %p\n'"

for extra in "$here"/bench-*.sh; do
  [ -e "$extra" ] || continue
  # Further benchmarks share compare(), the tree and the binary.
  source "$extra"
done

echo
echo "krevona-find against its peers, medians of one hyperfine run each ($runs runs, warm" \
     "cache unless said; load average $(cut -d' ' -f1-3 /proc/loadavg)):"
python3 "$here/summary.py" "$results"
