# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: 2026 Krevona File Finder developers
# Cold cache: the page cache is dropped before every run, then a content search with the
# default threads against ripgrep with eight. Sourced by bench/run.sh after
# bench-content.sh (needles, run_block's checks). Runs only as root and when asked
# (KREVONA_BENCH_COLD=1): each run reads the tree from the disk and slows down everything
# else on the machine. Fewer runs (KREVONA_BENCH_COLD_RUNS, default 3).
drop_caches='sync; echo 3 > /proc/sys/vm/drop_caches'
if ! wanted cold-content-rare; then
  :
elif [ "${KREVONA_BENCH_COLD:-0}" != 1 ]; then
  echo "skipped cold-content-rare (KREVONA_BENCH_COLD=1 as root runs it)" \
    >>"$results/ran.txt"
elif (sync; echo 3 > /proc/sys/vm/drop_caches) 2>/dev/null; then
  cold_runs=${KREVONA_BENCH_COLD_RUNS:-3}
  same_hits cold-content-rare \
    -n krevona "$find_bin -q -c '$rare' '$tree'" \
    -n rg-j8 "rg -j8 -uuu -E none -l -F '$rare' '$tree'"
  hyperfine --style basic --output=pipe --runs "$cold_runs" --ignore-failure \
    --prepare "$drop_caches" --export-json "$results/cold-content-rare.json" \
    -n krevona "$find_bin -q -c '$rare' '$tree'" \
    -n rg-j8 "rg -j8 -uuu -E none -l -F '$rare' '$tree'" >/dev/null
  python3 "$here/ratios.py" cold-content-rare "$results/cold-content-rare.json"
  echo cold-content-rare >>"$results/ran.txt"
else
  echo "bench: cold cache skipped: cannot drop the page cache here" \
       "(/proc/sys/vm/drop_caches needs root and a writable /proc/sys)" >&2
  echo "skipped cold-content-rare (cannot drop the page cache here)" \
    >>"$results/ran.txt"
fi
