#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: 2026 Krevona File Finder developers
# "make install" into a temporary DESTDIR: exactly the expected files, programs that run
# from there, a manual page that renders cleanly and documents every option, and a
# desktop entry that validates and names the installed program and icon.
# Usage: install_tree_test.sh BUILD_DIR WINDOW_BUILT(0|1)
build=$(cd "$1" && pwd)
gui=$2
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
root=$work/root
if ! DESTDIR=$root cmake --install "$build" --prefix /usr >"$work/install.log" 2>&1; then
  cat "$work/install.log"
  echo "FAIL: cmake --install"
  exit 1
fi

expected=(
  usr/bin/krevona-find
  usr/share/bash-completion/completions/krevona-find
  usr/share/doc/krevona-file-finder/changelog.gz
  usr/share/doc/krevona-file-finder/copyright
  usr/share/man/man1/krevona-find.1.gz
)
if [ "$gui" = 1 ]; then
  expected+=(
    usr/bin/krevona-file-finder
    usr/share/applications/krevona-file-finder.desktop
    usr/share/icons/hicolor/scalable/apps/krevona-file-finder.svg
    usr/share/icons/hicolor/16x16/apps/krevona-file-finder.png
    usr/share/icons/hicolor/32x32/apps/krevona-file-finder.png
    usr/share/icons/hicolor/48x48/apps/krevona-file-finder.png
    usr/share/icons/hicolor/64x64/apps/krevona-file-finder.png
    usr/share/icons/hicolor/128x128/apps/krevona-file-finder.png
    usr/share/icons/hicolor/256x256/apps/krevona-file-finder.png
    usr/share/metainfo/example.krevona.krevona_file_finder.metainfo.xml
    usr/share/man/man1/krevona-file-finder.1.gz
  )
fi
got=$(cd "$root" && find . -type f -o -type l | sed 's|^\./||' | LC_ALL=C sort)
want=$(printf '%s\n' "${expected[@]}" | LC_ALL=C sort)
[ "$got" = "$want" ] || fail "installed files differ from the expected list:
$(diff <(echo "$want") <(echo "$got"))"

# The copyright file quotes the licence of the sources (LICENSE, below its title and
# copyright line) in Debian's form: one blank ahead of each line, "." for an empty one.
source=$(cd "$(dirname "$0")/../.." && pwd)
licence=$(sed -n '5,$p' "$source/LICENSE")
quoted=$(sed -n '/^License: MIT$/,$p' "$root/usr/share/doc/krevona-file-finder/copyright" |
         sed '1d; s/^ //; s/^\.$//')
[ "$quoted" = "$licence" ] || fail "the copyright file does not quote LICENSE:
$(diff <(echo "$licence") <(echo "$quoted"))"

# The programs run from the installed place and agree with the manual page's version.
version=$("$root/usr/bin/krevona-find" --version) || fail "installed krevona-find --version"
page_version=$(zcat "$root/usr/share/man/man1/krevona-find.1.gz" |
               sed -n 's/^\.TH .*"krevona-find \([^"]*\)".*/\1/p')
[ "$version" = "krevona-find $page_version" ] ||
  fail "version '$version' differs from the manual page's '$page_version'"
if [ "$gui" = 1 ]; then
  gui_version=$("$root/usr/bin/krevona-file-finder" --version)
  [ "$gui_version" = "krevona-file-finder ${version#krevona-find }" ] ||
    fail "window version '$gui_version' differs from '$version'"
fi
mkdir -p "$work/tree/docs"
: > "$work/tree/docs/report.txt"
: > "$work/tree/notes.txt"
hits=$("$root/usr/bin/krevona-find" -q -n report "$work/tree")
[ "$hits" = "$work/tree/docs/report.txt" ] || fail "installed krevona-find found '$hits'"

# Manual pages: no groff warning, and every option of --help is described.
for page in "$root"/usr/share/man/man1/*.1.gz; do
  warnings=$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -l "$page" 2>&1 >/dev/null)
  [ -z "$warnings" ] || fail "$(basename "$page") renders with warnings:
$warnings"
done
text=$(LC_ALL=C MANWIDTH=200 MAN_KEEP_FORMATTING= \
       man -l "$root/usr/share/man/man1/krevona-find.1.gz" 2>/dev/null)
[ -n "$text" ] || fail "krevona-find.1 renders to nothing"
help_options=$("$root/usr/bin/krevona-find" --help |
               grep -oE '^ +(-[[:alnum:]], )?--[[:alnum:]-]+' |
               grep -oE -- '--?[[:alnum:]-]+')
[ -n "$help_options" ] || fail "no options read from --help"
for option in $help_options; do
  grep -qE -- "(^|[ ,])$option([ ,=]|\$)" <<<"$text" ||
    fail "option $option is not in the manual page"
done

# Desktop entry: valid, and its program and icon are the installed ones.
if [ "$gui" = 1 ]; then
  entry=$root/usr/share/applications/krevona-file-finder.desktop
  desktop-file-validate "$entry" || fail "desktop-file-validate rejects the installed entry"
  exec_program=$(sed -n 's/^Exec=\([^ ]*\).*/\1/p' "$entry")
  [ -x "$root/usr/bin/$exec_program" ] ||
    fail "Exec names '$exec_program', not an installed program"
  icon=$(sed -n 's/^Icon=//p' "$entry")
  [ -f "$root/usr/share/icons/hicolor/scalable/apps/$icon.svg" ] ||
    fail "Icon names '$icon', not an installed icon"
  # Each fixed-size picture is a PNG of the size its folder names (bytes 16 to 23 of a PNG
  # are the width and height, big-endian).
  for size in 16 32 48 64 128 256; do
    png=$root/usr/share/icons/hicolor/${size}x${size}/apps/$icon.png
    signature=$(od -An -tx1 -N8 "$png" 2>/dev/null | tr -d ' \n')
    dimensions=$(od -An -tu1 -j16 -N8 "$png" 2>/dev/null |
                 awk '{ print $1 * 16777216 + $2 * 65536 + $3 * 256 + $4 "x" \
                              $5 * 16777216 + $6 * 65536 + $7 * 256 + $8 }')
    [ "$signature" = 89504e470d0a1a0a ] || fail "$png is not a PNG"
    [ "$dimensions" = "${size}x${size}" ] || fail "$png is $dimensions, not ${size}x${size}"
  done
fi

[ "$failures" -eq 0 ] && echo "install tree: all checks pass"
[ "$failures" -eq 0 ]
