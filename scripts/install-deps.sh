#!/usr/bin/env bash
# Installs the Debian packages that building, running, testing and benchmarking need.
# Only what is missing is installed, so a second run costs one dpkg query.
set -euo pipefail

build=(g++ cmake ninja-build pkg-config make python3 unicode-data
       qt6-base-dev qt6-svg-dev libqt6svg6 libicu-dev libglib2.0-dev
       libgtest-dev libgmock-dev libbenchmark-dev dpkg-dev)
runtime=(adwaita-icon-theme hicolor-icon-theme shared-mime-info xdg-utils libglib2.0-bin
         qt6-qpa-plugins fontconfig fonts-dejavu-core)
testing=(xvfb xauth xclip xdotool dbus dbus-x11 at-spi2-core python3-pyatspi
         desktop-file-utils libxml2-utils man-db hyperfine
         findutils ripgrep fd-find ugrep grep time)

wanted=("${build[@]}" "${runtime[@]}" "${testing[@]}")
missing=()
for p in "${wanted[@]}"; do
  status=$(dpkg-query -W -f='${db:Status-Status}' "$p" 2>/dev/null || true)
  [ "$status" = installed ] || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "install-deps: installing ${missing[*]}" >&2
sudo=()
[ "$(id -u)" -eq 0 ] || sudo=(sudo)
export DEBIAN_FRONTEND=noninteractive
"${sudo[@]}" apt-get update -qq || true
"${sudo[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
