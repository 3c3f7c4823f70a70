#!/bin/sh
# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: 2026 Krevona File Finder developers
# wine-env.sh BUILD_DIR PROGRAM [ARGS...]: runs PROGRAM (wine64, wineserver, wineboot...)
# with wine's whole world inside BUILD_DIR: its prefix, and a home and XDG folders of its
# own, so that nothing wine does reaches the user's home (its menu builder would write
# ~/.config/menus and ~/.local/share/applications; the prefix's Desktop and Documents
# folders would lead into the home). The menu builder is turned off as well, and so are
# the Mono and Gecko installers, which the tests do not need. The CMake emulator of the
# Windows build (cmake/mingw-w64-x86_64.cmake) and scripts/test-windows.sh both use it.
set -eu
build=$1
shift
home=$build/wine-home
mkdir -p "$home/.config" "$home/.local/share" "$home/.local/state" "$home/.cache" \
         "$home/runtime"
chmod 700 "$home/runtime"
export HOME="$home"
export XDG_CONFIG_HOME="$home/.config" XDG_DATA_HOME="$home/.local/share"
export XDG_STATE_HOME="$home/.local/state" XDG_CACHE_HOME="$home/.cache"
export XDG_RUNTIME_DIR="$home/runtime"
export WINEPREFIX="$build/wineprefix" WINEDEBUG=-all
export WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"
exec "$@"
