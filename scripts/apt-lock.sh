# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: 2026 Krevona File Finder developers
# shellcheck shell=bash
# Sourced by the scripts that run apt-get. apt_get ARGS... runs "apt-get ARGS..." (through
# the commands in the array apt_sudo, when set), and waits, at most apt_lock_wait seconds
# (default 600) in all, while another apt-get, apt, aptitude or dpkg run holds the package
# locks: unattended upgrades, a second "make", a package installed by hand. It says so once
# on standard error, prefixed with apt_label.
#
# apt-get waits for dpkg's own locks when told to (DPkg::Lock::Timeout), but silently under
# -qq, and "apt-get update" does not wait for the lock of the package lists at all: it fails
# at once. So apt_get first waits while a package manager runs, then gives apt-get what is
# left of the time, and runs it again when it still failed on a lock. dpkg-query and
# dpkg-deb only read, take no lock and need none of this.

apt_lock_wait=${apt_lock_wait:-600}
apt_label=${apt_label:-apt}
declare -p apt_sudo >/dev/null 2>&1 || apt_sudo=()
# The messages go to the standard error the script had when it sourced this file, so they
# are seen even where a caller sends apt-get's own output to a log.
exec {apt_message_fd}>&2

# The package managers running now, as "name (pid N)" lines (names as the kernel keeps
# them, cut to 15 characters).
apt_lock_holders() {
  { pgrep -l -x 'apt|apt-get|aptitude|dpkg|unattended-upgr|synaptic' 2>/dev/null || true; } |
    awk '{ print $2 " (pid " $1 ")" }'
}

# "at most 10 minutes", or seconds when the wait is not whole minutes.
apt_lock_limit() {
  if [ $((apt_lock_wait % 60)) -eq 0 ]; then
    echo "at most $((apt_lock_wait / 60)) minutes"
  else
    echo "at most $apt_lock_wait seconds"
  fi
}

apt_get() {
  local deadline=$((SECONDS + apt_lock_wait)) told=0 holders left status err
  err=$(mktemp)
  while :; do
    holders=$(apt_lock_holders)
    if [ -n "$holders" ] && [ "$SECONDS" -lt "$deadline" ]; then
      if [ "$told" = 0 ]; then
        echo "$apt_label: waiting for $(paste -sd, <<<"$holders" | sed 's/,/, /g')" \
             "to finish ($(apt_lock_limit))" >&"$apt_message_fd"
        told=1
      fi
      sleep 1
      continue
    fi
    left=$((deadline - SECONDS))
    [ "$left" -gt 0 ] || left=0
    status=0
    "${apt_sudo[@]}" apt-get -o DPkg::Lock::Timeout="$left" "$@" 2>"$err" ||
      status=$?
    if [ "$status" -ne 0 ] && [ "$SECONDS" -lt "$deadline" ] &&
       grep -qE 'Could not get lock|Unable to lock|Unable to acquire the dpkg' "$err"; then
      if [ "$told" = 0 ]; then
        echo "$apt_label: another apt-get or dpkg holds the package lock; waiting for it" \
             "($(apt_lock_limit))" >&"$apt_message_fd"
        told=1
      fi
      sleep 1
      continue
    fi
    cat "$err" >&2
    rm -f "$err"
    return "$status"
  done
}
