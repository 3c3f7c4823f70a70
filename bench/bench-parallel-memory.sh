# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: 2026 Krevona File Finder developers
# Peak resident size of a name search over 2,000,000 files, default threads, no --sort.
# Sourced by bench/run.sh. The tree (empty and tiny files in 100,000 folders) is made
# once at KREVONA_BENCH_BIG_TREE, default bench/tree-2m; that takes some minutes.
if wanted memory; then
  big_tree=${KREVONA_BENCH_BIG_TREE:-$here/tree-2m}
  if [ ! -d "$big_tree" ]; then
    echo "bench: generating $big_tree (2,000,000 files in 100,000 folders, seed 1)" >&2
    python3 "$here/gen_tree.py" "$big_tree" --files 2000000 --folders 100000 --mean-size 1
  fi
  peak_kb=$( { /usr/bin/time -f '%M' "$find_bin" -q --name report "$big_tree" >/dev/null; } 2>&1 |
            tail -n 1)
  echo "name search over 2,000,000 files: peak resident size $((peak_kb / 1024)) MB (goal < 150 MB)"
fi
