#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: 2026 Krevona File Finder developers
# The window program's own options, with no display: --help and --version answer and exit
# 0 before the toolkit starts (which without a display would fail), and a folder named
# --help is still searched when given as ./--help.
# Usage: command_line_test.sh PROGRAM
program=$(cd "$(dirname "$1")" && pwd)/$(basename "$1")
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }
[ -x "$program" ] || { echo "FAIL: no program $program"; exit 1; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
ulimit -c 0
# The X platform with no X server: anything that starts the toolkit fails at once.
no_display=(env -u DISPLAY -u WAYLAND_DISPLAY QT_QPA_PLATFORM=xcb)

# option, then a regular expression the first line of standard output must match
cases=(
  "--help|^Usage: krevona-file-finder \\[FOLDER\\]$"
  "--version|^krevona-file-finder [0-9]+(\\.[0-9]+){3}"
)
for case in "${cases[@]}"; do
  option=${case%%|*}
  first_line=${case#*|}
  (cd "$work" && timeout 60 "${no_display[@]}" "$program" "$option" \
     >"$work/out" 2>"$work/err" </dev/null)
  status=$?
  [ "$status" -eq 0 ] || fail "$option exits with $status: $(cat "$work/err")"
  [ ! -s "$work/err" ] || fail "$option writes to standard error: $(cat "$work/err")"
  head -n 1 "$work/out" | grep -qE "$first_line" ||
    fail "$option printed: $(cat "$work/out")"
done
(cd "$work" && timeout 60 "${no_display[@]}" "$program" --help) | grep -q -- '\./--help' ||
  fail "--help does not say how to name a folder called --help"

# Without such an option the toolkit starts, and fails here for want of a display: the
# answers above were given before it.
(cd "$work" && timeout 60 "${no_display[@]}" "$program" </dev/null) >/dev/null 2>&1
status=$?
[ "$status" -ne 0 ] || fail "the window started without a display, so the check proves nothing"

# A folder named --help, as ./--help: its file is found (the self-test searches the Path
# field's folder once, prints the rows and quits), on the offscreen platform.
mkdir -p "$work/tree/--help"
: >"$work/tree/--help/inside.txt"
shown=$(cd "$work/tree" && timeout 120 env -u DISPLAY -u WAYLAND_DISPLAY \
        QT_QPA_PLATFORM=offscreen KREVONA_SELF_TEST_SCREENSHOT="$work/shot.png" \
        "$program" ./--help 2>"$work/err" </dev/null)
grep -qx 'rows=1' <<<"$shown" || fail "./--help as the folder showed: $shown $(cat "$work/err")"
grep -q '^row0=.*,inside\.txt$' <<<"$shown" || fail "./--help did not find inside.txt: $shown"

[ "$failures" -eq 0 ] && echo "window command line: all checks pass"
[ "$failures" -eq 0 ]
