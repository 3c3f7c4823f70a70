# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: 2026 Krevona File Finder developers
# Content searches against grep and ripgrep, all single-threaded (krevona-find -j1), raw
# bytes.
# Sourced by bench/run.sh, which provides $tree, $find_bin, $results and compare().
#
# ripgrep runs with -E none so that it does not transcode files that start with a
# byte-order mark, and (for patterns holding NUL bytes) with -a, since its binary mode
# turns NUL bytes into line ends and such a pattern could never match.

rare=zebrafish-quokka      # in about one file in 500
common_first='alpha betamax'  # starts with a very common byte, often almost matches
unicode_text='Krevona Stra'   # about one file in 100 holds it, as UTF-16LE
patterns=$results/unicode-patterns.txt
python3 - "$unicode_text" "$patterns" <<'PY'
import sys
text, out = sys.argv[1], sys.argv[2]
with open(out, "wb") as f:
    for enc in ("utf-16-be", "utf-16-le", "utf-8"):
        f.write(text.encode(enc) + b"\n")
PY

# All commands of a block must list the same files, or the timing means nothing.
same_hits() {
  local label=$1 first="" out
  shift
  while [ $# -ge 3 ]; do  # -n NAME COMMAND
    out=$( (bash -c "$3" || true) | LC_ALL=C sort | md5sum)
    if [ -z "$first" ]; then first=$out; elif [ "$out" != "$first" ]; then
      echo "bench: $label: $2 lists other files than the first command" >&2
    fi
    shift 3
  done
}

# As compare(), but a search that finds nothing exits with 1, which is no failure here.
run_block() {
  local label=$1
  wanted "$label" || return 0
  same_hits "$@"
  shift
  hyperfine --style basic --output=pipe --warmup 2 --runs "$runs" --ignore-failure \
    --export-json "$results/$label.json" "$@" >/dev/null
  python3 "$here/ratios.py" "$label" "$results/$label.json"
  echo "$label" >>"$results/ran.txt"
}

run_block content-rare \
  -n krevona "$find_bin -q -j1 -c '$rare' '$tree'" \
  -n rg "rg -j1 -uuu -E none -l -F '$rare' '$tree'" \
  -n grep "grep -rlF '$rare' '$tree'"

run_block content-common-first-byte \
  -n krevona "$find_bin -q -j1 -c '$common_first' '$tree'" \
  -n rg "rg -j1 -uuu -E none -l -F '$common_first' '$tree'" \
  -n grep "grep -rlF '$common_first' '$tree'"

run_block content-ignore-case \
  -n krevona "$find_bin -q -j1 -i -c 'ZEBRAFISH-quokka' '$tree'" \
  -n rg "rg -j1 -uuu -E none -l -i -F 'ZEBRAFISH-quokka' '$tree'" \
  -n grep "grep -rliF 'ZEBRAFISH-quokka' '$tree'"

run_block content-unicode-three \
  -n krevona "$find_bin -q -j1 --unicode -c '$unicode_text' '$tree'" \
  -n rg "rg -j1 -uuu -a -E none -l -F -f '$patterns' '$tree'" \
  -n grep "grep -rlaF -f '$patterns' '$tree'"
