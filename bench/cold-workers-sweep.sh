#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: 2026 Krevona File Finder developers
# The cold-cache content search with several counts of cold-cache workers, against
# rg -j8: one run at a time, the page cache dropped before each (root, and a writable
# /proc/sys/vm/drop_caches). Prints "round seconds what" lines.
# Usage: bench/cold-workers-sweep.sh BUILD_DIR TREE [ROUNDS] [COUNTS...]
set -euo pipefail
build=${1:?build folder}
tree=${2:?tree}
rounds=${3:-3}
shift $(($# < 3 ? $# : 3))
counts=("$@")
[ ${#counts[@]} -gt 0 ] || counts=(8 16 32 64)
find_bin=$(cd "$build" && pwd)/krevona-find
needle=zebrafish-quokka
if ! (sync; echo 3 > /proc/sys/vm/drop_caches) 2>/dev/null; then
  echo "cold-workers-sweep: cannot drop the page cache here" >&2
  exit 1
fi
timed() {
  sync
  echo 3 > /proc/sys/vm/drop_caches
  local start end
  start=$(date +%s.%N)
  "$@" >/dev/null || true
  end=$(date +%s.%N)
  python3 -c "print(f'{$end - $start:.2f}')"
}
for ((round = 1; round <= rounds; ++round)); do
  for n in "${counts[@]}"; do
    echo "$round $(KREVONA_COLD_READS=$n timed "$find_bin" -q -c "$needle" "$tree") workers=$n"
  done
  echo "$round $(timed rg -j8 -uuu -E none -l -F "$needle" "$tree") rg-j8"
done
