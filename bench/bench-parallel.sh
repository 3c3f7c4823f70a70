# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: 2026 Krevona File Finder developers
# Every core, warm cache: krevona-find with its default threads (the online cores)
# against ripgrep and fd with theirs. Sourced by bench/run.sh after bench-content.sh,
# whose needles, pattern file and run_block() it uses.

fd_bin=$(command -v fd || command -v fdfind || true)
if [ -n "$fd_bin" ]; then
  # Files whose names hold "report" in any case: fd's fixed-string, ignore-case match
  # on the file name, hidden and ignored files included, as krevona-find --name.
  run_block parallel-name-search \
    -n krevona "$find_bin -q --name report '$tree'" \
    -n fd "$fd_bin -uu -t f -i -F report '$tree'"
else
  echo "bench: fd not found; the parallel name search is skipped" >&2
fi

run_block parallel-content-rare \
  -n krevona "$find_bin -q -c '$rare' '$tree'" \
  -n rg "rg -uuu -E none -l -F '$rare' '$tree'"

run_block parallel-content-common-first-byte \
  -n krevona "$find_bin -q -c '$common_first' '$tree'" \
  -n rg "rg -uuu -E none -l -F '$common_first' '$tree'"

run_block parallel-content-ignore-case \
  -n krevona "$find_bin -q -i -c 'ZEBRAFISH-quokka' '$tree'" \
  -n rg "rg -uuu -E none -l -i -F 'ZEBRAFISH-quokka' '$tree'"

run_block parallel-content-unicode-three \
  -n krevona "$find_bin -q --unicode -c '$unicode_text' '$tree'" \
  -n rg "rg -uuu -a -E none -l -F -f '$patterns' '$tree'"
