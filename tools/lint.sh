#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: 2026 Krevona File Finder developers
# "make lint": checks every C++ source and header of the project (tools/cxx-sources.sh)
#  1. against .clang-format (nothing is rewritten; "make format" does that), then
#  2. for the two SPDX lines every source file opens with (tools/spdx_headers.py), then
#  3. with clang-tidy and .clang-tidy, where every finding is an error.
# clang-tidy reads the compile commands of two builds it configures itself: the Linux
# build with clang, and the Windows cross-build with mingw-w64, whose commands are read
# as clang targeting x86_64-w64-mingw32 against the mingw-w64 headers. A file is checked
# in each build that compiles it, so code under _WIN32 is checked too.
# Usage: tools/lint.sh [BUILD_PREFIX]  (configures BUILD_PREFIX-lint and BUILD_PREFIX-lint-win)
# LINT_JOBS (default 2) clang-tidy processes run at once.
# LINT_FILES (optional, space-separated .cpp paths from the root) limits clang-tidy to
# those files, for a quick check of a change; the format and SPDX checks still cover all.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
prefix=${1:-build}
jobs=${LINT_JOBS:-2}

# The Linux build's packages, the lint's own (clang-format, clang-tidy and clang among
# them) and the fuzz targets' (the Linux build has them), and for the Windows build's
# compile commands the mingw-w64 compiler, GoogleTest's sources and rsvg-convert, which
# configuring the Windows window asks for (not wine: nothing is run).
bash scripts/install-deps.sh build lint fuzz
bash scripts/install-missing.sh lint g++-mingw-w64-x86-64-posix mingw-w64-x86-64-dev \
  binutils-mingw-w64-x86-64 googletest librsvg2-bin

status=0
mapfile -t sources < <(bash tools/cxx-sources.sh)
echo "lint: clang-format --dry-run over ${#sources[@]} files" >&2
clang-format --dry-run --Werror "${sources[@]}" || status=1
echo "lint: SPDX lines at the top of every source file" >&2
python3 tools/spdx_headers.py . || status=1

# Only configured: clang-tidy needs the compile commands and the generated sources that
# sources include (moc output), not the objects.
configure() {
  local dir=$1; shift
  cmake -S . -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=ON "$@" >/dev/null
  local generated
  mapfile -t generated < <(ninja -C "$dir" -t targets all |
                           sed -n 's/^\([A-Za-z0-9_.-]*_autogen\): phony$/\1/p')
  if [ ${#generated[@]} -gt 0 ]; then
    cmake --build "$dir" --target "${generated[@]}" >/dev/null
  fi
}
# The fuzz targets are configured only with clang and KREVONA_FUZZ; this build has both.
CC=clang CXX=clang++ configure "$prefix-lint" -DKREVONA_FUZZ=ON
configure "$prefix-lint-win" --toolchain "$root/cmake/mingw-w64-x86_64.cmake"

# The project's .cpp files each build compiles, in the order of tools/cxx-sources.sh.
compiled_in() {
  python3 -c 'import json, os, sys
compiled = {os.path.realpath(e["file"]) for e in json.load(open(sys.argv[1]))}
for line in sys.stdin:
    if os.path.realpath(line.rstrip("\n")) in compiled:
        print(line, end="")' "$1/compile_commands.json"
}
mapfile -t linux_files < <(bash tools/cxx-sources.sh --cpp | compiled_in "$prefix-lint")
mapfile -t windows_files < <(bash tools/cxx-sources.sh --cpp | compiled_in "$prefix-lint-win")

# Every .cpp must be compiled by one of the builds, or it would go unchecked.
unchecked=$(comm -23 <(bash tools/cxx-sources.sh --cpp | LC_ALL=C sort) \
                     <(printf '%s\n' "${linux_files[@]}" "${windows_files[@]}" | LC_ALL=C sort -u))
if [ -n "$unchecked" ]; then
  echo "lint: no build compiles these sources, so clang-tidy cannot check them:" >&2
  echo "$unchecked" >&2
  exit 1
fi

if [ -n "${LINT_FILES:-}" ]; then
  only() { local f; for f in "$@"; do [[ " $LINT_FILES " == *" $f "* ]] && echo "$f"; done; }
  mapfile -t linux_files < <(only "${linux_files[@]}")
  mapfile -t windows_files < <(only "${windows_files[@]}")
fi

# The mingw-w64 commands name GCC; clang reads them for the Windows target, with the
# C++ library headers of mingw-w64's GCC (clang finds the Windows headers itself, but not
# Debian's libstdc++ under its "-posix" GCC folder). GCC-only warning switches in the
# commands (-Wno-restrict) are not clang's, and are not findings.
windows_args=(--extra-arg-before=--target=x86_64-w64-mingw32
              --extra-arg=-Wno-unknown-warning-option)
mingw_cxx=$(python3 -c 'import json, shlex, sys
print(shlex.split(json.load(open(sys.argv[1]))[0]["command"])[0])' \
            "$prefix-lint-win/compile_commands.json")
while read -r dir; do
  windows_args+=("--extra-arg=-isystem$dir")
done < <("$mingw_cxx" -x c++ -E -v - </dev/null 2>&1 | sed -n 's|^ \(/.*/include/c++.*\)$|\1|p')

# xargs exits non-zero when any clang-tidy did; the findings are printed as they come.
tidy() {
  local build=$1; shift
  # printf would still write one empty name for no files at all.
  [ $# -gt 0 ] || return 0
  printf '%s\0' "$@" |
    xargs -0 -r -n 1 -P "$jobs" clang-tidy -p "$build" --quiet "${tidy_args[@]}" \
    2> >(grep -v -E '^[0-9]+ (warning|error)s? (and [0-9]+ (warning|error)s? )?generated\.$' >&2)
}
echo "lint: clang-tidy over ${#linux_files[@]} files (Linux build)" >&2
tidy_args=()
tidy "$prefix-lint" "${linux_files[@]}" || status=1
echo "lint: clang-tidy over ${#windows_files[@]} files (Windows build)" >&2
tidy_args=("${windows_args[@]}")
tidy "$prefix-lint-win" "${windows_files[@]}" || status=1
if [ "$status" -ne 0 ]; then
  echo "lint: the problems above need fixing (make format rewrites the layout)" >&2
  exit 1
fi
echo "lint: no findings" >&2
