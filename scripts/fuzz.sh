#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: 2026 Krevona File Finder developers
# "make fuzz": builds the libFuzzer targets of fuzz/ with clang into BUILD_DIR and runs
# each for FUZZ_SECONDS (default 60), one after the other on one core. Each run starts
# from a fresh working corpus in BUILD_DIR/fuzz-corpus/<target>, seeded from the
# repository's fuzz/corpus/<target> (read only: new inputs go to the working corpus).
# A crash, a sanitizer report or a failed check stops the script with a non-zero exit;
# the input that did it is BUILD_DIR/fuzz-artifacts/<target>-crash-*, to be replayed
# with "BUILD_DIR/fuzz/fuzz_<target> <file>".
# Usage: scripts/fuzz.sh [BUILD_DIR] [TARGET...]   (default build-fuzz, every target)
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build-fuzz}
shift || true
seconds=${FUZZ_SECONDS:-60}
targets=("$@")
if [ ${#targets[@]} -eq 0 ]; then
  for dir in fuzz/corpus/*/; do targets+=("$(basename "$dir")"); done
fi

# clang with its libFuzzer runtime, Qt and libxml2 (the exporter's target reads with them).
bash scripts/install-deps.sh build fuzz

# Assertions stay on (no NDEBUG); the window is not needed.
CC=clang CXX=clang++ cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O2 -g" -DKREVONA_FUZZ=ON -DKREVONA_WERROR=ON \
  -DKREVONA_GUI=OFF -DBUILD_TESTING=OFF >/dev/null
cmake --build "$build" --target fuzz_targets

mkdir -p "$build/fuzz-artifacts"
for t in "${targets[@]}"; do
  work="$build/fuzz-corpus/$t"
  rm -rf "$work"
  mkdir -p "$work"
  echo "fuzz: $t for ${seconds} s" >&2
  # -timeout: one input taking this long is a hang, reported like a crash.
  if ! "$build/fuzz/fuzz_$t" -max_total_time="$seconds" -timeout=20 -print_final_stats=1 \
       -artifact_prefix="$build/fuzz-artifacts/$t-" "$work" "fuzz/corpus/$t" \
       >"$build/fuzz-artifacts/$t.log" 2>&1; then
    tail -n 60 "$build/fuzz-artifacts/$t.log" >&2
    echo "fuzz: $t failed; the log is $build/fuzz-artifacts/$t.log" >&2
    exit 1
  fi
  grep -E '^stat::number_of_executed_units|^Done' "$build/fuzz-artifacts/$t.log" >&2 || true
done
echo "fuzz: no failures" >&2
