#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: 2026 Krevona File Finder developers
# "make install": installs the build below PREFIX (under $DESTDIR when set) and records
# what it put in place for "make uninstall" (scripts/uninstall.sh): each file of CMake's
# install_manifest.txt, and each folder the install created because it did not exist yet.
# A folder that was there before is never recorded, so uninstalling never removes it.
# The record is kept apart from install_manifest.txt, which any later install from the
# same build (the install test's, the package's) writes again.
# Usage: install.sh BUILD_DIR PREFIX RECORD
set -euo pipefail
build=$1
prefix=$2
record=$3
destdir=${DESTDIR:-}

# The folders the install needs: those of a trial install into an empty staging root.
stage=$(mktemp -d)
trap 'rm -rf "$stage"' EXIT
DESTDIR=$stage cmake --install "$build" --prefix "$prefix" >/dev/null
created=()
while IFS= read -r -d '' folder; do
  target=$destdir${folder#"$stage"}
  [ -e "$target" ] || [ -L "$target" ] || created+=("$target")
done < <(find "$stage" -mindepth 1 -type d -print0)

DESTDIR=$destdir cmake --install "$build" --prefix "$prefix"

# Each line: "f PATH" for an installed file, "d PATH" for a folder this install made. A
# second install adds to the record: a folder the first one made stays recorded.
{
  [ -f "$record" ] && cat "$record"
  # The manifest names the files without the DESTDIR, and its last line has no line end.
  while IFS= read -r file || [ -n "$file" ]; do
    [ -z "$file" ] || printf 'f %s\n' "$destdir$file"
  done <"$build/install_manifest.txt"
  [ ${#created[@]} -eq 0 ] || printf 'd %s\n' "${created[@]}"
} | LC_ALL=C sort -u >"$record.new"
mv "$record.new" "$record"
