#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: 2026 Krevona File Finder developers
# apt_get of scripts/apt-lock.sh against stand-ins for apt-get and pgrep: it waits while a
# package manager runs or apt-get fails on a lock, says so once, gives up at its limit, and
# passes other failures on at once. Nothing here runs the real apt-get.
# Usage: apt_lock_test.sh
set -u
here=$(cd "$(dirname "$0")" && pwd)
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir "$work/bin"
# apt-get: logs its arguments; fails on a lock while lock_failures says so, else with the
# text of other_error when there is one.
cat >"$work/bin/apt-get" <<'STUB'
#!/usr/bin/env bash
echo "$*" >>"$STUB_DIR/apt-get.calls"
left=$(cat "$STUB_DIR/lock_failures")
if [ "$left" -gt 0 ]; then
  echo $((left - 1)) >"$STUB_DIR/lock_failures"
  echo "E: Could not get lock /var/lib/apt/lists/lock. It is held by process 4242 (apt-get)" >&2
  echo "E: Unable to lock directory /var/lib/apt/lists/" >&2
  exit 100
fi
if [ -s "$STUB_DIR/other_error" ]; then cat "$STUB_DIR/other_error" >&2; exit 100; fi
echo "installed"
STUB
# pgrep: a dpkg run is seen for as many calls as holder_polls says.
cat >"$work/bin/pgrep" <<'STUB'
#!/usr/bin/env bash
left=$(cat "$STUB_DIR/holder_polls")
[ "$left" -gt 0 ] || exit 1
echo $((left - 1)) >"$STUB_DIR/holder_polls"
echo "4242 dpkg"
STUB
chmod +x "$work/bin/apt-get" "$work/bin/pgrep"

# Runs apt_get install x in a fresh shell with the stand-ins; sets out, err, status and
# calls (the apt-get argument lines).
run() {
  local wait=$1 holder_polls=$2 lock_failures=$3 other_error=$4
  echo "$holder_polls" >"$work/holder_polls"
  echo "$lock_failures" >"$work/lock_failures"
  printf '%s' "$other_error" >"$work/other_error"
  : >"$work/apt-get.calls"
  status=0
  STUB_DIR=$work PATH="$work/bin:$PATH" bash -c '
    set -euo pipefail
    apt_lock_wait=$1 apt_label=test
    source "$2/../apt-lock.sh"
    # As test-package.sh does: apt-get'"'"'s own output to a log, the messages still seen.
    apt_get install -y x >"$3/apt.out" 2>"$3/apt.err"' _ "$wait" "$here" "$work" \
    >"$work/out" 2>"$work/err" || status=$?
  out=$(cat "$work/apt.out")
  err=$(cat "$work/err")
  apt_err=$(cat "$work/apt.err")
  calls=$(wc -l <"$work/apt-get.calls")
}

# case                         wait polls locks other  status calls message
cases=(
  "free                         600  0     0     -      0      1     -"
  "dpkg-running                 600  2     0     -      0      1     waiting for dpkg (pid 4242) to finish (at most 10 minutes)"
  "lists-locked                 600  0     2     -      0      3     another apt-get or dpkg holds the package lock; waiting for it (at most 10 minutes)"
  "locked-past-the-limit        2    0     1000  -      100    -     another apt-get or dpkg holds the package lock; waiting for it (at most 2 seconds)"
  "other-failure                600  0     0     nosuch 100    1     -"
)
for c in "${cases[@]}"; do
  read -r name wait polls locks other want_status want_calls message <<<"$c"
  other_error=
  [ "$other" = - ] || other_error="E: Unable to locate package $other"
  run "$wait" "$polls" "$locks" "$other_error"
  [ "$status" = "$want_status" ] || fail "$name: status $status, expected $want_status"
  [ "$want_calls" = - ] || [ "$calls" = "$want_calls" ] ||
    fail "$name: apt-get ran $calls times, expected $want_calls"
  if [ "$message" = - ]; then
    [ -z "$err" ] || fail "$name: said '$err'"
  else
    [ "$err" = "test: $message" ] || fail "$name: said '$err', expected 'test: $message'"
  fi
  # Every run gives apt-get the time that is left, never more than the limit.
  while read -r line; do
    timeout=$(sed -n 's/^-o DPkg::Lock::Timeout=\([0-9]*\) install -y x$/\1/p' <<<"$line")
    if [ -z "$timeout" ] || [ "$timeout" -gt "$wait" ]; then
      fail "$name: apt-get $line"
    fi
  done <"$work/apt-get.calls"
  # apt-get's output and its last errors reach the caller; the lock errors it outlived do not.
  if [ "$want_status" = 0 ]; then
    [ "$out" = installed ] || fail "$name: output '$out'"
    [ -z "$apt_err" ] || fail "$name: errors shown after success: $apt_err"
  elif [ "$other" != - ]; then
    [ "$apt_err" = "$other_error" ] || fail "$name: errors '$apt_err'"
  else
    grep -q 'Could not get lock' <<<"$apt_err" || fail "$name: the lock error is not shown"
  fi
done

[ "$failures" -eq 0 ] && echo "apt_lock: all cases pass"
[ "$failures" -eq 0 ]
