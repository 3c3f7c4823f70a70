#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: 2026 Krevona File Finder developers
# Prints the project's own C++ sources and headers, one path a line, relative to the
# source root, for "make format" and "make lint" alike. Usage: cxx-sources.sh [--cpp]
#   --cpp  only the .cpp files (the translation units clang-tidy is run on)
# Left out: the build folders; search/case_tables.inc, which tools/gen_case_tables.py
# writes (a test checks that it is byte for byte the generator's output, so clang-format
# must not touch it; clang-tidy still sees it through search/case_map.cpp); the
# small trees under tests/layer_breach, which are data for the layer check's own test
# (their line numbers are in its expected output) and are compiled by nothing.
set -euo pipefail
cd "$(dirname "$0")/.."

patterns=('*.cpp' '*.h')
[ "${1:-}" = --cpp ] && patterns=('*.cpp')

list() {
  if git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
    git ls-files --cached --others --exclude-standard -- "${patterns[@]}"
  else
    local names=()
    for p in "${patterns[@]}"; do names+=(-o -name "$p"); done
    find . \( -path './.*' -o -path './build*' \) -prune -o -type f \
      \( "${names[@]:1}" \) -print | sed 's|^\./||'
  fi
}

list | grep -v -E '^(build[^/]*/|tests/layer_breach/)' | LC_ALL=C sort -u
