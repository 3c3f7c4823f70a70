#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: 2026 Krevona File Finder developers
# Prints Debian's hardening flags (dpkg-buildflags with every hardening feature: fortified
# functions, stack protector, format checks, -z relro -z now; PIE is the compiler's default)
# for the compiler (cxx) or the linker (ld). The build type keeps its own -O level, and -g
# is left out: the package is stripped. Nothing is printed where dpkg-buildflags is missing.
# Usage: hardening-flags.sh cxx|ld
set -euo pipefail
command -v dpkg-buildflags >/dev/null || exit 0
export DEB_BUILD_MAINT_OPTIONS=hardening=+all
flags=()
case $1 in
  cxx) read -ra flags <<<"$(dpkg-buildflags --get CPPFLAGS) $(dpkg-buildflags --get CXXFLAGS)" ;;
  ld) read -ra flags <<<"$(dpkg-buildflags --get LDFLAGS)" ;;
  *) echo "usage: hardening-flags.sh cxx|ld" >&2; exit 2 ;;
esac
kept=()
for flag in "${flags[@]}"; do
  case $flag in -g | -O?) ;; *) kept+=("$flag") ;; esac
done
echo "${kept[*]}"
