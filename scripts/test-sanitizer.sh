#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: 2026 Krevona File Finder developers
# Builds everything with clang and a sanitizer into its own build folder and runs the whole
# test suite there; the first report fails the run.
# Usage: scripts/test-sanitizer.sh address|thread [BUILD_DIR [CTEST_OPTION]...]
#   address: AddressSanitizer, LeakSanitizer and UndefinedBehaviorSanitizer
#   thread:  ThreadSanitizer (it cannot share a build with the others)
# Qt and the system's libraries are not instrumented. The only suppressions are for
# them, in tools/sanitizer/ with a reason on every line; none covers the project's code.
# Left out: see "ThreadSanitizer runs without the window" and "starved" below.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
kind=${1:?usage: test-sanitizer.sh address|thread [BUILD_DIR]}
case $kind in
  address) flags="-fsanitize=address,undefined -fno-sanitize-recover=all" ;;
  thread) flags="-fsanitize=thread" ;;
  *) echo "test-sanitizer: unknown sanitizer '$kind'" >&2; exit 2 ;;
esac
build=${2:-build-$kind}
shift $(($# < 2 ? $# : 2))  # the rest goes to ctest, e.g. -R StopStress

bash scripts/install-deps.sh build run test sanitize

flags="$flags -fno-omit-frame-pointer -gline-tables-only"
# ThreadSanitizer runs without the window and the desktop services. Qt and libdbus are
# not instrumented and hand work between their own threads with their own futex locks and
# atomics, which it cannot see, so it reports their hand-overs (posted events, icon
# loading, D-Bus connections) as races; and clang 14's runtime fails its own check
# (tsan_rtl.cpp:234, "!thr->slot") when a process forks while Qt's threads run, as the
# screenshot and trash tests do. The window's kind of run, the parallel search pumped on
# its thread with the fields edited during the run, is one of StopStress's forms.
gui=ON
[ "$kind" = thread ] && gui=OFF
# -O1 keeps the stacks of the reports readable and the build short; the checks are the
# same as at -O2.
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKREVONA_WERROR=ON \
  -DBUILD_TESTING=ON -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
  -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O1" -DCMAKE_CXX_FLAGS="$flags" \
  -DCMAKE_EXE_LINKER_FLAGS="$flags" -DCMAKE_SHARED_LINKER_FLAGS="$flags" -DKREVONA_GUI=$gui \
  >/dev/null
start=$SECONDS
cmake --build "$build" -j2
echo "test-sanitizer: $kind build took $((SECONDS - start)) s" >&2

# The suppression files are read by every instrumented program, also by those the tests
# run as the user nobody: copies in a folder anyone may read.
supp=$(mktemp -d /tmp/krevona-sanitizer-XXXXXX)
trap 'rm -rf "$supp"' EXIT
cp tools/sanitizer/*.supp "$supp/"
chmod 0755 "$supp"
chmod 0644 "$supp"/*.supp

# Stop at the first report, with a core-less abort, so no test can pass over one.
common="halt_on_error=1:abort_on_error=1:disable_coredump=1:print_stacktrace=1"
export ASAN_OPTIONS="$common:detect_leaks=1:detect_stack_use_after_return=1"
export ASAN_OPTIONS="$ASAN_OPTIONS:check_initialization_order=1"
export LSAN_OPTIONS="suppressions=$supp/lsan.supp:print_suppressions=0"
export UBSAN_OPTIONS="$common:suppressions=$supp/ubsan.supp"
export TSAN_OPTIONS="$common:second_deadlock_stack=1:suppressions=$supp/tsan.supp"
export TSAN_OPTIONS="$TSAN_OPTIONS:print_suppressions=0"
export ASAN_SYMBOLIZER_PATH=/usr/bin/llvm-symbolizer TSAN_SYMBOLIZER_PATH=/usr/bin/llvm-symbolizer
# The differential walk starts the finder some 80 times per random tree; an instrumented
# start costs several times a plain one, so one tree here (the plain build walks four).
export KREVONA_RANDOM_TREES=1

# Left out: the runs under a tight limit on file descriptors or address space. The
# runtimes need descriptors of their own (UBSan's vptr check reads a vtable through a pipe
# and, without one, calls every polymorphic object invalid; the symbolizer is a child
# process), and AddressSanitizer reserves terabytes of address space for its shadow at
# start, which no "ulimit -v" leaves it; so such a process cannot be checked. The plain
# build runs these tests.
left_out='DeepTree\.RunningOutOfHandlesEndsTheRunWithAMessage|HandleLimit\..*|AddressSpace\..*'
# ThreadSanitizer's runtime holds every operator new itself, so the tests' failing
# allocator cannot replace it there (tests/failing_allocator.cpp): no out-of-memory tests.
[ "$kind" = thread ] && left_out="$left_out|OutOfMemory\..*"
starved="^($left_out)\$"
start=$SECONDS
status=0
ctest --test-dir "$build" --output-on-failure -j2 -E "$starved" "$@" || status=$?
echo "test-sanitizer: $kind tests took $((SECONDS - start)) s" >&2
exit $status
