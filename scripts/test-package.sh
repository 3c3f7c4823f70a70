#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: 2026 Krevona File Finder developers
# Builds the Debian package ("make package") as the user who owns the clone, so that a
# run with sudo leaves nothing owned by root in it. Then checks the package: its name,
# control fields and lintian's verdict, then (as root) installs it into this machine with
# apt-get, runs the installed programs, reads the manual page, validates the desktop
# entry, removes the package and checks that the machine's package set and files are as
# before.
# Usage: test-package.sh BUILD_DIR
set -u
cd "$(dirname "$0")/.."
clone=$PWD
owner=$(stat -c %u "$clone")
as_owner=()
if [ "$(id -u)" -eq 0 ] && [ "$owner" -ne 0 ]; then
  owner_home=$(getent passwd "$owner" | cut -d: -f6)
  echo "test-package: building as user $owner, who owns $clone; only installing runs as root"
  as_owner=(setpriv --reuid="$owner" --regid="$(stat -c %g "$clone")" --init-groups
            env HOME="${owner_home:-/nonexistent}")
fi
"${as_owner[@]}" make --no-print-directory package BUILD="$1" || exit 1
build=$(cd "$1" && pwd)
name=krevona-file-finder
export DEBIAN_FRONTEND=noninteractive
# Another apt run on the machine may hold the package locks for a while: apt_get waits for
# it (at most ten minutes) instead of failing.
# shellcheck source=scripts/apt-lock.sh
source "$(dirname "$0")/apt-lock.sh"
apt_label=test-package
failures=0
fail() { echo "test-package: FAIL: $*"; failures=$((failures + 1)); }
note() { echo "test-package: $*"; }
finish() {
  if [ "$owner" -ne 0 ]; then
    left=$(find "$clone" -xdev -user 0 -print -quit)
    [ -z "$left" ] || fail "root owns $left in the clone"
  fi
  if [ "$failures" -eq 0 ]; then note "all checks pass"; exit 0; fi
  note "$failures check(s) failed"; exit 1
}

work=$(mktemp -d)
cleanups=('rm -rf "$work"')
trap 'for c in "${cleanups[@]}"; do eval "$c"; done' EXIT
trap 'exit 130' INT TERM

# The package file: <name>_<version>_<arch>.deb.
version=$(sed -n 's/^set(CPACK_PACKAGE_VERSION "\(.*\)")$/\1/p' \
          "$build/CPackConfig.cmake" 2>/dev/null)
deb=$build/${name}_${version}_$(dpkg --print-architecture).deb
[ -n "$version" ] && [ -f "$deb" ] || { fail "no package $deb (run make package)"; finish; }
note "package $deb"

# Control fields: library dependencies found in the binaries, the run-time programs added.
depends=$(dpkg-deb -f "$deb" Depends)
note "Depends: $depends"
depend_names=$(sed 's/, */\n/g' <<<"$depends" | sed 's/ .*//')
grep -qE '^libicu[0-9]+$' <<<"$depend_names" || fail "Depends lacks ICU"
for dep in libc6 libstdc++6 libqt6widgets6 libglib2.0-0 \
           xdg-utils libglib2.0-bin shared-mime-info hicolor-icon-theme adwaita-icon-theme; do
  grep -qxF "$dep" <<<"$depend_names" || fail "Depends lacks $dep"
done
[ "$(dpkg-deb -f "$deb" Section)" = utils ] || fail "Section is not utils"
grep -qE '^.+ <[^ @]+@[^ ]+>$' <<<"$(dpkg-deb -f "$deb" Maintainer)" ||
  fail "Maintainer is not 'Name <address>'"
[ "$(dpkg-deb -f "$deb" Version)" = "$version" ] || fail "Version field differs from $version"

# Debian's own checks of a package: no error and no warning. (Informational tags are left:
# .comment sections that strip keeps.)
if command -v lintian >/dev/null; then
  if lintian_out=$(lintian --fail-on error,warning "$deb" 2>&1); then
    note "lintian: no error or warning"
  else
    fail "lintian: $lintian_out"
  fi
else
  fail "lintian is missing (bash scripts/install-deps.sh package installs it)"
fi

files=$(dpkg-deb -c "$deb" | awk '$1 !~ /^d/ { sub(/^\./, "", $6); print $6 }' | LC_ALL=C sort)
expected=$(LC_ALL=C sort <<'LIST'
/usr/bin/krevona-file-finder
/usr/bin/krevona-find
/usr/share/applications/krevona-file-finder.desktop
/usr/share/bash-completion/completions/krevona-find
/usr/share/doc/krevona-file-finder/changelog.gz
/usr/share/doc/krevona-file-finder/copyright
/usr/share/icons/hicolor/16x16/apps/krevona-file-finder.png
/usr/share/icons/hicolor/32x32/apps/krevona-file-finder.png
/usr/share/icons/hicolor/48x48/apps/krevona-file-finder.png
/usr/share/icons/hicolor/64x64/apps/krevona-file-finder.png
/usr/share/icons/hicolor/128x128/apps/krevona-file-finder.png
/usr/share/icons/hicolor/256x256/apps/krevona-file-finder.png
/usr/share/icons/hicolor/scalable/apps/krevona-file-finder.svg
/usr/share/metainfo/example.krevona.krevona_file_finder.metainfo.xml
/usr/share/man/man1/krevona-file-finder.1.gz
/usr/share/man/man1/krevona-find.1.gz
LIST
)
[ "$files" = "$expected" ] || fail "package files differ from the expected list:
$(diff <(echo "$expected") <(echo "$files"))"
dpkg-deb -c "$deb" | awk '$2 != "root/root" { bad = 1 } END { exit bad }' ||
  fail "files not owned by root"

# Everything below touches the machine itself.
if [ "$(id -u)" -ne 0 ]; then
  note "SKIPPED installing into the machine: that needs root (sudo make test-package)"
  finish
fi
if ! command -v apt-get >/dev/null; then
  note "SKIPPED installing into the machine: no apt-get here"
  finish
fi
status=$(dpkg-query -W -f='${db:Status-Status}' "$name" 2>/dev/null || true)
if [ -n "$status" ] && [ "$status" != not-installed ]; then
  note "SKIPPED installing into the machine: $name is already installed here ($status)," \
       "and this test would remove it"
  finish
fi
for f in $files; do
  if [ -e "$f" ] || [ -L "$f" ]; then
    note "SKIPPED installing into the machine: $f already exists and the package would replace it"
    finish
  fi
done

package_set() {
  dpkg-query -W -f='${Package}:${Architecture} ${Version} ${db:Status-Abbrev}\n' | LC_ALL=C sort
}
package_set >"$work/before"
# Whatever happens below, the package and anything apt added for it go again.
restore() {
  local added
  if dpkg-query -W -f='${db:Status-Status}' "$name" 2>/dev/null | grep -qv '^not-installed$'; then
    apt_get purge -y -qq "$name" >/dev/null 2>&1 || true
  fi
  added=$(comm -13 <(cut -d' ' -f1 "$work/before" | LC_ALL=C sort) \
                   <(package_set | cut -d' ' -f1 | LC_ALL=C sort))
  if [ -n "$added" ]; then
    # shellcheck disable=SC2086
    apt_get purge -y -qq $added >/dev/null 2>&1 || true
  fi
}
cleanups=(restore "${cleanups[@]}")

if ! apt_get install -y -qq --no-install-recommends "$deb" >"$work/apt.log" 2>&1; then
  cat "$work/apt.log"
  fail "apt-get install $deb"
  finish
fi
note "installed with apt-get"

# The programs, from their installed place.
[ "$(/usr/bin/krevona-find --version)" = "krevona-find $version" ] ||
  fail "/usr/bin/krevona-find --version"
[ "$(/usr/bin/krevona-file-finder --version)" = "krevona-file-finder $version" ] ||
  fail "/usr/bin/krevona-file-finder --version"
mkdir -p "$work/tree/docs"
: >"$work/tree/docs/report.txt"
: >"$work/tree/notes.txt"
[ "$(/usr/bin/krevona-find -q -n report "$work/tree")" = "$work/tree/docs/report.txt" ] ||
  fail "krevona-find -n report does not find the report"

# The manual page through man, unless dpkg here is told to leave manual pages out.
if grep -qs '^path-exclude.*/usr/share/man' /etc/dpkg/dpkg.cfg.d/*; then
  note "SKIPPED man krevona-find: dpkg on this machine leaves manual pages out" \
       "(path-exclude in /etc/dpkg/dpkg.cfg.d)"
elif ! command -v man >/dev/null; then
  fail "man is missing (install man-db)"
else
  page=$(MANPATH=/usr/share/man MANPAGER=cat man krevona-find 2>&1)
  grep -q -- '--print0' <<<"$page" && note "man krevona-find shows the installed page" ||
    fail "man krevona-find: $page"
fi

# The menu entry: valid, and its command line starts the installed window.
entry=/usr/share/applications/$name.desktop
desktop-file-validate "$entry" || fail "desktop-file-validate $entry"
command_line=$(sed -n 's/^Exec=//p' "$entry")
[ "$command_line" = "$name %f" ] || fail "Exec=$command_line"
if command -v xvfb-run >/dev/null; then
  # The window's own end-to-end run: it searches the folder, saves a screenshot, quits.
  read -ra words <<<"$command_line"
  words=("${words[@]/#%f/$work/tree}")
  shown=$(cd "$work" && PATH=/usr/bin:/bin KREVONA_SELF_TEST_SCREENSHOT=$work/shot.png \
          timeout 120 xvfb-run -a "${words[@]}" 2>"$work/window.log")
  if grep -qx 'rows=2' <<<"$shown"; then
    note "the window started by the menu's command line found the 2 files"
  else
    cat "$work/window.log"
    fail "the window from the menu's command line showed: $shown"
  fi
else
  note "SKIPPED starting the window: no xvfb-run"
fi

bash -c "source /usr/share/bash-completion/completions/krevona-find && complete -p krevona-find" \
  >/dev/null || fail "the installed bash completion does not register"

# apt-get remove takes every file away; purge then forgets the package.
apt_get remove -y -qq "$name" >"$work/apt.log" 2>&1 ||
  { cat "$work/apt.log"; fail "apt-get remove"; }
for f in $files; do
  if [ -e "$f" ] || [ -L "$f" ]; then fail "$f is left after apt-get remove"; fi
done
note "removed with apt-get"
restore
package_set >"$work/after"
diff "$work/before" "$work/after" >"$work/diff" || fail "the machine's packages changed:
$(cat "$work/diff")"
finish
