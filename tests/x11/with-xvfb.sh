#!/bin/sh
# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: 2026 Krevona File Finder developers
# Runs a command under a private Xvfb server on a display number that the server picks
# itself (-displayfd), so tests started together never race for the same number, and a
# server that fails to start fails the test instead of leaving it without a display.
# Usage: with-xvfb.sh XVFB SCREEN COMMAND...   (SCREEN as WIDTHxHEIGHTxDEPTH)
# -noreset: by default the server resets whenever its last client leaves, dropping the root
# window's properties and killing any client whose connection arrives meanwhile ("could not
# connect to display"). Tests start short-lived clients (xdotool, xclip, the accessibility
# bus launcher, probes) one after another beside the program, so the server must stay as
# it is from start to end.
set -u
xvfb=$1
screen=$2
shift 2
dir=$(mktemp -d "${TMPDIR:-/tmp}/krevona-xvfb-XXXXXX") || exit 1
"$xvfb" -displayfd 3 -screen 0 "$screen" -nolisten tcp -noreset 3>"$dir/display" 2>"$dir/log" &
server=$!
stop() {
  kill "$server" 2>/dev/null
  wait "$server" 2>/dev/null
  rm -rf "$dir"
}
trap 'stop; exit 1' INT TERM HUP
# The server writes its display number once it accepts clients.
tries=0
until [ -s "$dir/display" ]; do
  if ! kill -0 "$server" 2>/dev/null || [ "$tries" -ge 300 ]; then
    echo "with-xvfb.sh: the X server did not start:" >&2
    cat "$dir/log" >&2
    stop
    exit 1
  fi
  tries=$((tries + 1))
  sleep 0.1
done
DISPLAY=:$(head -n 1 "$dir/display")
export DISPLAY
"$@"
status=$?
stop
exit "$status"
