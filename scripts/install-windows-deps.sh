#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: 2026 Krevona File Finder developers
# Installs what the Windows cross-build and its test run under wine need, on top of
# what install-deps.sh installs. Only what is missing is installed. rsvg-convert
# (librsvg2-bin) draws the window's pictures and icons at their sizes at build time;
# wine draws windows on a private X server (Xvfb). makensis (nsis) makes the setup program,
# and its test finds the started window by its process with xdotool.
set -euo pipefail

wanted=(g++-mingw-w64-x86-64-posix mingw-w64-x86-64-dev binutils-mingw-w64-x86-64
        wine64 libwine googletest cmake ninja-build make librsvg2-bin python3 xvfb xauth
        nsis xdotool)
exec bash "$(dirname "$0")/install-missing.sh" install-windows-deps "${wanted[@]}"
