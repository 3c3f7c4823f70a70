#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: 2026 Krevona File Finder developers
# The version scheme: a release tag gives the release version; other commits get
# <release>+git<date>.<count>.<hash>, which dpkg orders after the release and by date,
# then count; a source tarball's VERSION file wins over everything; and the built
# krevona-find says the version its source gives.
# Usage: version_test.sh SOURCE_DIR RELEASE KREVONA_FIND
set -u
source_dir=$1 release=$2 program=$3
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
version_of() { cmake -DRELEASE="$release" -DSOURCE_DIR="$1" -P "$source_dir/cmake/version.cmake"; }
expect() {  # expect WHAT GOT WANTED
  [ "$2" = "$3" ] || fail "$1: got '$2', wanted '$3'"
}

# dpkg's order, the reason for the scheme's shape.
if command -v dpkg >/dev/null; then
  while read -r lower higher; do
    dpkg --compare-versions "$lower" lt "$higher" || fail "dpkg orders $lower after $higher"
  done <<LIST
$release $release+git20261216.0.0abc123
1.2.0.0+git20991231.99.fff $release
$release+git20261215.50.fffffff $release+git20261216.1.0000000
$release+git20261216.9.fffffff $release+git20261216.10.0000000
$release+git20261216.10.0000000 $release+git20261216.10.0000001
LIST
else
  echo "SKIPPED the dpkg order: no dpkg here"
fi

# A throwaway repository with fixed dates and identity, nothing from the user's settings.
repo=$work/repo
export GIT_CONFIG_GLOBAL=/dev/null GIT_CONFIG_NOSYSTEM=1 HOME=$work
export GIT_AUTHOR_NAME=t GIT_AUTHOR_EMAIL=t@example.invalid
export GIT_COMMITTER_NAME=t GIT_COMMITTER_EMAIL=t@example.invalid
commit() {  # commit DATE
  export GIT_AUTHOR_DATE="$1" GIT_COMMITTER_DATE="$1"
  echo "$1" >>"$repo/file"
  git -C "$repo" add file && git -C "$repo" commit -q -m "$1"
}
hash() { git -C "$repo" rev-parse --short HEAD; }
git init -q "$repo"
expect "a repository without commits" "$(version_of "$repo")" "$release"
commit "2026-12-15T23:30:00+00:00"
expect "the first commit" "$(version_of "$repo")" "$release+git20261215.0.$(hash)"
# The date is the commit's in UTC, not the committer's clock.
commit "2026-12-16T01:00:00+05:00"
expect "a second commit" "$(version_of "$repo")" "$release+git20261215.1.$(hash)"
git -C "$repo" tag "v$release"
expect "the release tag" "$(version_of "$repo")" "$release"
commit "2026-12-17T12:00:00+00:00"
commit "2026-12-18T12:00:00+00:00"
expect "two commits after the tag" "$(version_of "$repo")" "$release+git20261218.2.$(hash)"

# A tarball records its version; the file wins even inside a repository.
mkdir "$work/unpacked"
echo "$release+git20261201.7.abcdef0" >"$work/unpacked/VERSION"
expect "an unpacked tarball" "$(version_of "$work/unpacked")" "$release+git20261201.7.abcdef0"
rm "$work/unpacked/VERSION"
expect "no repository, no VERSION" "$(version_of "$work/unpacked")" "$release"

# The source tarball records the version of the commit it was made from.
if git -C "$source_dir" rev-parse --verify -q HEAD >/dev/null 2>&1; then
  tarball=$(bash "$source_dir/scripts/dist.sh" "$work/dist")
  expect "the tarball's VERSION" "$(tar -xzOf "$tarball" --wildcards '*/VERSION')" \
    "$(version_of "$source_dir")"
else
  echo "SKIPPED the source tarball: the source is not a git checkout"
fi

# The program says what its source gives.
expect "krevona-find --version" "$("$program" --version)" \
  "krevona-find $(version_of "$source_dir")"

[ "$failures" -eq 0 ] || { echo "$failures check(s) failed"; exit 1; }
echo "all checks pass"
