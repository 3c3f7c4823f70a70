#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: 2026 Krevona File Finder developers
# install-missing.sh LABEL PACKAGE...: installs those of the Debian packages that are not
# installed yet (apt-get, with sudo when not root), so a second run costs one dpkg query.
# While another apt-get or dpkg run holds the package locks, it waits for it, at most ten
# minutes (scripts/apt-lock.sh).
set -euo pipefail
label=$1; shift

# dpkg-query reads the status without a lock, so it needs no wait. A package that another
# run is installing right now reads as not installed; apt-get, once the lock is free, then
# finds it installed and does nothing.
missing=()
for p in "$@"; do
  status=$(dpkg-query -W -f='${db:Status-Status}' "$p" 2>/dev/null || true)
  [ "$status" = installed ] || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

# shellcheck source=scripts/apt-lock.sh
source "$(dirname "$0")/apt-lock.sh"
apt_label=$label
apt_sudo=()
[ "$(id -u)" -eq 0 ] || apt_sudo=(sudo)
echo "$label: installing ${missing[*]}" >&2
export DEBIAN_FRONTEND=noninteractive
apt_get update -qq || true
apt_get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
