#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: 2026 Krevona File Finder developers
# "make install" then "make uninstall" (scripts/install.sh, scripts/uninstall.sh) in a
# temporary DESTDIR, twice: into an empty root, which must be empty again afterwards, and
# into a root that already holds some of the install's folders, one with a file of its
# own, which must be left exactly as it was before.
# Usage: uninstall_test.sh BUILD_DIR
build=$(cd "$1" && pwd)
scripts=$(cd "$(dirname "$0")/../../scripts" && pwd)
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# Every folder, file and link below a root, with its kind, one per line.
tree() { (cd "$1" && find . -mindepth 1 -printf '%y %p\n' | LC_ALL=C sort); }

# install_and_uninstall ROOT PREFIX: installs, checks the record, uninstalls.
install_and_uninstall() {
  local root=$1 prefix=$2 record=$work/record.txt
  if ! DESTDIR=$root bash "$scripts/install.sh" "$build" "$prefix" "$record" \
       >"$work/install.log" 2>&1; then
    cat "$work/install.log"
    fail "install.sh into $root$prefix"
    return
  fi
  [ -x "$root$prefix/bin/krevona-find" ] || fail "krevona-find is not installed in $root$prefix"
  # The record names the files with the DESTDIR, as installed.
  grep -qxF "f $root$prefix/bin/krevona-find" "$record" ||
    fail "the record lacks $root$prefix/bin/krevona-find"
  if ! bash "$scripts/uninstall.sh" "$record" >"$work/uninstall.log" 2>&1; then
    cat "$work/uninstall.log"
    fail "uninstall.sh after installing into $root$prefix"
  fi
  [ ! -e "$record" ] || fail "the record is left after a complete uninstall"
}

# An empty root: everything the install made goes, down to the root itself.
mkdir "$work/empty"
install_and_uninstall "$work/empty" /usr
left=$(tree "$work/empty")
[ -z "$left" ] || fail "left in the empty root after uninstalling:
$left"

# A root with folders of its own: they stay, empty or not, and so does the unrelated file
# beside the installed manual pages, and the link to it.
root=$work/used
mkdir -p "$root/opt/kff/share/applications" "$root/opt/kff/share/man/man1" \
         "$root/opt/kff/share/doc/other"
: >"$root/opt/kff/share/man/man1/other.1.gz"
ln -s other.1.gz "$root/opt/kff/share/man/man1/alias.1.gz"
before=$(tree "$root")
install_and_uninstall "$root" /opt/kff
after=$(tree "$root")
[ "$after" = "$before" ] || fail "the used root differs after install and uninstall:
$(diff <(echo "$before") <(echo "$after"))"

# Uninstalling without a record removes nothing and says so.
mkdir "$work/keep"
: >"$work/keep/file"
message=$(bash "$scripts/uninstall.sh" "$work/keep/no-record.txt" 2>&1) ||
  fail "uninstall.sh without a record fails"
grep -q 'nothing to remove' <<<"$message" || fail "uninstall.sh without a record said: $message"
[ -f "$work/keep/file" ] || fail "uninstall.sh without a record removed a file"

[ "$failures" -eq 0 ] && echo "install and uninstall: all checks pass"
[ "$failures" -eq 0 ]
