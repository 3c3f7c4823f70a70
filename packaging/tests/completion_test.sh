#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: 2026 Krevona File Finder developers
# The bash completion of krevona-find: option names, option values, folders and files,
# and no option of --help left out.
# Usage: completion_test.sh COMPLETION_FILE KREVONA_FIND
completion=$1
krevona_find=$2
failures=0

# The options of --help, read before anything else changes the current folder.
help_options=$("$krevona_find" --help | grep -oE '^ +(-[[:alnum:]], )?--[[:alnum:]-]+' |
               grep -oE -- '--?[[:alnum:]-]+')
[ -n "$help_options" ] || { echo "FAIL: no options read from $krevona_find --help"; exit 1; }

# shellcheck source=/dev/null
source "$completion" || { echo "FAIL: cannot source $completion"; exit 1; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/tree/sub dir" "$work/tree/other" "$work/-odd"
: > "$work/tree/file.txt"
cd "$work" || exit 1

# Completes the words (the last one being completed) and prints the reply sorted, one a line.
complete_words() {
  COMP_WORDS=("$@")
  COMP_CWORD=$((${#COMP_WORDS[@]} - 1))
  COMPREPLY=()
  _krevona_find
  printf '%s\n' "${COMPREPLY[@]}" | LC_ALL=C sort
}

expect() {
  local expected=$1
  shift
  local got
  got=$(complete_words "$@" | paste -sd'|')
  if [ "$got" != "$expected" ]; then
    echo "FAIL: completing [$*]: got '$got', expected '$expected'"
    failures=$((failures + 1))
  fi
}

# expected replies (joined by |)         words, the last one being completed
expect '--sort'                          krevona-find --so
expect '--keep-going'                    krevona-find --k
expect '--max-size|--min-size'           krevona-find --m
expect 'date|name|path|size'             krevona-find --sort ''
expect 'size'                            krevona-find -q --sort s
expect 'path'                            krevona-find --sort = p
expect 'date|name|path|size'             krevona-find --sort =
expect '1250|1251|1252|1253|1254|1255|1256|1257|1258' krevona-find --codepage 125
expect ''                                krevona-find -n ''
expect ''                                krevona-find --content re
expect 'tree/other|tree/sub dir'         krevona-find -n x tree/
expect 'tree/file.txt'                   krevona-find -o tree/f
expect 'tree/file.txt'                   krevona-find --output tree/fi
expect '-odd'                            krevona-find -- -
expect ''                                krevona-find -- --so

# Every option the program knows is offered after a dash.
offered=$(complete_words krevona-find -)
for option in $help_options; do
  if ! grep -qxF -- "$option" <<<"$offered"; then
    echo "FAIL: option $option of --help is not completed"
    failures=$((failures + 1))
  fi
done

[ "$failures" -eq 0 ] && echo "completion: all cases pass"
[ "$failures" -eq 0 ]
