# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: 2026 Krevona File Finder developers
# 1,000,000 files in 10 folders listed with size and date, krevona-find with its default
# threads against find -printf. Sourced by bench/run.sh after bench-content.sh, whose
# same_hits it uses. The tree (files of 0 to a few bytes) is made once at
# KREVONA_BENCH_MILLION_TREE, default bench/tree-1m; that takes a few minutes.
if wanted million-listing; then
  million_tree=${KREVONA_BENCH_MILLION_TREE:-$here/tree-1m}
  if [ ! -d "$million_tree" ]; then
    echo "bench: generating $million_tree (1,000,000 files in 10 folders, seed 1)" >&2
    python3 "$here/gen_tree.py" "$million_tree" --files 1000000 --folders 10 --mean-size 1
  fi
  # The same files, as paths; the timed commands print sizes and dates in their own forms.
  same_hits million-listing \
    -n krevona "$find_bin -q '$million_tree'" \
    -n find "find '$million_tree' -type f"
  hyperfine --style basic --output=pipe --warmup 2 --runs "$runs" \
    --export-json "$results/million-listing.json" \
    -n krevona "$find_bin -q --table '$million_tree'" \
    -n find "find '$million_tree' -type f -printf '%s %T@ %p\n'" >/dev/null
  python3 "$here/ratios.py" million-listing "$results/million-listing.json"
  echo million-listing >>"$results/ran.txt"
fi
