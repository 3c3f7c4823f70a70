# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: 2026 Krevona File Finder developers
# Sourced by bench/run.sh: the window against krevona-find on the same tree, through the
# harness bench/gui_bench.cpp (offscreen platform, real main window).
gui_bench=$(cd "$build" && pwd)/bench/gui_bench
if ! wanted window; then
  :
elif [ -x "$gui_bench" ]; then
  echo "== window: full listing (Find! with empty fields) vs krevona-find"
  "$gui_bench" speed --find "$find_bin" --runs "$runs" "$tree" 2>/dev/null
  echo "== window: name search 'report' vs krevona-find --name report"
  "$gui_bench" speed --find "$find_bin" --runs "$runs" --name report "$tree" 2>/dev/null
  echo "== window: content 'zebra' in *.txt* names vs krevona-find --name .txt --content zebra"
  "$gui_bench" speed --find "$find_bin" --runs "$runs" --name .txt --content zebra "$tree" \
    2>/dev/null
  echo "== window: 1,000,000 rows from a synthetic tree"
  "$gui_bench" memory --rows 1000000 2>/dev/null
else
  echo "bench: $gui_bench not built (Qt missing?); window benchmark skipped" >&2
fi

# The window holding 1,000,000 rows (10 folders, half the names non-ASCII): its memory,
# each header click, and krevona-find --sort name on the same tree. The tree is made on
# first use (bench/gen_rows_tree.py, a few minutes; sparse files, little disk space).
rows_tree=${KREVONA_ROWS_TREE:-$here/tree-rows}
if wanted window-rows && [ -x "$gui_bench" ]; then
  if [ ! -d "$rows_tree" ]; then
    echo "bench: generating $rows_tree (1,000,000 files in 10 folders, seed 1)" >&2
    python3 "$here/gen_rows_tree.py" "$rows_tree"
  fi
  echo "== window: 1,000,000 rows in 10 folders, a click on each header"
  "$gui_bench" sort --find "$find_bin" "$rows_tree" 2>/dev/null
fi
