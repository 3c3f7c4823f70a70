#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: 2026 Krevona File Finder developers
# Writes a source tarball of the checked-out commit into BUILD_DIR, with a VERSION file
# that records the version, so a build from the tarball (no git) calls itself the same.
# Usage: dist.sh [BUILD_DIR]; prints the tarball's path.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
mkdir -p "$build"
release=$(sed -n 's/^project(krevona VERSION \([0-9.]*\) .*/\1/p' CMakeLists.txt)
version=$(cmake -DRELEASE="$release" -DSOURCE_DIR="$PWD" -P cmake/version.cmake)
[ -n "$version" ] || { echo "dist: no version" >&2; exit 1; }
stage=$(mktemp -d)
trap 'rm -rf "$stage"' EXIT
printf '%s\n' "$version" >"$stage/VERSION"
name=krevona-file-finder-$version
git archive --format=tar.gz --prefix="$name/" --add-file="$stage/VERSION" \
  -o "$build/$name.tar.gz" HEAD
echo "$build/$name.tar.gz"
