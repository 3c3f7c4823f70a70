#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: 2026 Krevona File Finder developers
# Installs the Debian packages of the named groups; with no group, of all of them.
# Only what is missing is installed, so a second run costs one dpkg query.
# Usage: install-deps.sh [GROUP]...   (install-deps.sh --list GROUP... prints the names)
#   build    compiling both programs, their manual pages and icons, and the package
#   run      what the window needs at run time (the package's own dependencies)
#   test     "make test": GoogleTest, the X server, session bus, AT-SPI and checkers
#   bench    "make bench": the tools krevona-find is compared with
#   lint     "make lint": clang's tools; GoogleTest, whose headers the checked tests
#            include (tools/lint.sh adds the mingw-w64 compiler for the Windows sources)
#   package  "make test-package": lintian, man, the desktop entry check and xvfb-run
#   fuzz     "make fuzz": clang with its libFuzzer runtime, and libxml2's HTML parser,
#            which reads the HTML export back (Qt, from build, reads JSON and XML)
#   sanitize "make test-asan" and "make test-tsan": clang, its sanitizer runtimes and
#            llvm-symbolizer for the reports' stacks
set -euo pipefail

build=(g++ cmake ninja-build pkg-config make dpkg-dev librsvg2-bin
       qt6-base-dev qt6-svg-dev libqt6svg6 libicu-dev libglib2.0-dev)
run=(adwaita-icon-theme hicolor-icon-theme shared-mime-info xdg-utils libglib2.0-bin
     qt6-qpa-plugins fontconfig fonts-dejavu-core)
test=(libgtest-dev libgmock-dev python3 unicode-data findutils grep
      xvfb xauth x11-utils xclip xdotool dbus dbus-x11 at-spi2-core python3-pyatspi
      desktop-file-utils appstream libxml2-utils man-db)
bench=(python3 hyperfine findutils ripgrep fd-find ugrep grep time)
lint=(clang clang-format clang-tidy python3 libgtest-dev libgmock-dev)
package=(lintian man-db desktop-file-utils xvfb xauth)
fuzz=(clang libclang-rt-dev libxml2-dev)
sanitize=(clang libclang-rt-dev llvm)

list=0
if [ "${1:-}" = --list ]; then list=1; shift; fi
[ $# -gt 0 ] || set -- build run test bench lint package fuzz sanitize
wanted=()
for group in "$@"; do
  case $group in
    build) wanted+=("${build[@]}") ;;
    run) wanted+=("${run[@]}") ;;
    test) wanted+=("${test[@]}") ;;
    bench) wanted+=("${bench[@]}") ;;
    lint) wanted+=("${lint[@]}") ;;
    package) wanted+=("${package[@]}") ;;
    fuzz) wanted+=("${fuzz[@]}") ;;
    sanitize) wanted+=("${sanitize[@]}") ;;
    *) echo "install-deps: unknown group '$group'" \
            "(build, run, test, bench, lint, package, fuzz, sanitize)" >&2
       exit 2 ;;
  esac
done
mapfile -t wanted < <(printf '%s\n' "${wanted[@]}" | LC_ALL=C sort -u)
if [ "$list" -eq 1 ]; then
  printf '%s\n' "${wanted[@]}"
  exit 0
fi
exec bash "$(dirname "$0")/install-missing.sh" "install-deps ($*)" "${wanted[@]}"
