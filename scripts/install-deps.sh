#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: 2026 Krevona File Finder developers
# Installs the Debian packages that building, running, testing and benchmarking need.
# Only what is missing is installed, so a second run costs one dpkg query.
set -euo pipefail

build=(g++ cmake ninja-build pkg-config make python3 unicode-data
       qt6-base-dev qt6-svg-dev libqt6svg6 libicu-dev libglib2.0-dev
       libgtest-dev libgmock-dev libbenchmark-dev dpkg-dev)
runtime=(adwaita-icon-theme hicolor-icon-theme shared-mime-info xdg-utils libglib2.0-bin
         qt6-qpa-plugins fontconfig fonts-dejavu-core)
testing=(xvfb xauth x11-utils xclip xdotool dbus dbus-x11 at-spi2-core python3-pyatspi
         desktop-file-utils appstream libxml2-utils man-db lintian hyperfine
         findutils ripgrep fd-find ugrep grep time)
# make format and make lint (tools/lint.sh adds the mingw-w64 compiler for the Windows
# sources).
linting=(clang clang-format clang-tidy)
# make fuzz: clang's libFuzzer runtime, and libxml2's HTML parser, which reads the HTML
# export back (Qt, already needed, reads the JSON and XML exports).
fuzzing=(libclang-rt-dev libxml2-dev)

exec bash "$(dirname "$0")/install-missing.sh" install-deps \
  "${build[@]}" "${runtime[@]}" "${testing[@]}" "${linting[@]}" "${fuzzing[@]}"
