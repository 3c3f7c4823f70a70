#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: 2026 Krevona File Finder developers
# Starts the window when there is a display, else the command-line finder (saying why).
# Usage: run.sh BUILD_DIR [ARGS...]
set -u
build=$1
shift
gui="$build/app/krevona-file-finder"
if [ -x "$gui" ] && { [ -n "${DISPLAY:-}" ] || [ -n "${WAYLAND_DISPLAY:-}" ]; }; then
  exec "$gui" "$@"
fi
if [ ! -x "$gui" ]; then
  echo "make run: the window is not built; running the command-line finder instead." >&2
else
  echo "make run: no display (DISPLAY and WAYLAND_DISPLAY are unset);" \
       "running the command-line finder instead." >&2
fi
"$build/krevona-find" "$@"
rc=$?
# "Nothing found" is a normal outcome here, not a failure of make.
[ "$rc" -eq 1 ] && rc=0
exit "$rc"
