#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: 2026 Krevona File Finder developers
# The Windows downloads under wine (scripts/wine-env.sh: the prefix and home in the build
# folder): the setup installs silently into a chosen folder, puts the files, the Start
# menu shortcut, the uninstall entry and the folder verb in place, and the installed
# programs run; a running copy stops the setup and the uninstaller with an error and
# nothing changed; a second setup updates the copy where it is, and one into another
# folder moves it; the uninstaller takes away all of ours and nothing of the user's, and
# leaves a folder verb that names another copy. The zip's programs run from a folder with
# blanks and non-ASCII letters.
# Wine has no Apps list, Explorer or SmartScreen: those are left to a real Windows.
# Usage: windows_package_test.sh BUILD_DIR VERSION VI_VERSION SOURCE_DIR
set -u
build=$1 version=$2 vi_version=$3 source_dir=$4
wine=(sh "$source_dir/scripts/wine-env.sh" "$build" /usr/lib/wine/wine64)
name=krevona-file-finder
setup=$build/$name-$version-setup.exe
zip=$build/$name-$version-windows-x64.zip
prefix=$build/wineprefix
uninstall_key='HKCU\Software\Microsoft\Windows\CurrentVersion\Uninstall\KrevonaFileFinder'
verb_key='HKCU\Software\Classes\Directory\shell\KrevonaFileFinder'
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }
note() { echo "windows_package_test: $*"; }
expect() {  # expect WHAT GOT WANTED
  [ "$2" = "$3" ] || fail "$1: got '$2', wanted '$3'"
}
for f in "$setup" "$zip" "$build/SHA256SUMS"; do
  [ -f "$f" ] || { echo "FAIL: no $f (cmake --build $build --target package-windows)"; exit 1; }
done
[ -n "${DISPLAY:-}" ] ||
  { echo "FAIL: no DISPLAY (scripts/test-windows.sh runs this under Xvfb)"; exit 1; }

work=$build/package-test
rm -rf "$work"
mkdir -p "$work"
unix_of() {  # the prefix's file for a C:\ path
  local rest=${1#C:\\}
  echo "$prefix/drive_c/${rest//\\//}"
}
custom_dir='C:\Test Programs\Krevona Finder'
custom_unix=$(unix_of "$custom_dir")
# The user's folders in the prefix (named after the Unix user).
user_dir=$prefix/drive_c/users/$(id -un)
[ -d "$user_dir/AppData/Roaming" ] ||
  { echo "FAIL: no user folder $user_dir in the prefix"; exit 1; }
default_dir="$user_dir/AppData/Local/Programs/Krevona File Finder"
shortcut="$user_dir/AppData/Roaming/Microsoft/Windows/Start Menu/Programs/Krevona File Finder.lnk"
# Whatever a failed run leaves in the prefix goes again, so the next run starts clean.
clean_prefix() {
  "${wine[@]}" reg delete "$uninstall_key" /f >/dev/null 2>&1
  "${wine[@]}" reg delete "$verb_key" /f >/dev/null 2>&1
  rm -rf "$(unix_of 'C:\Test Programs')" "$default_dir" "$shortcut"
}
window_pid=
trap '[ -z "$window_pid" ] || kill "$window_pid" 2>/dev/null
      [ "$failures" -eq 0 ] || clean_prefix' EXIT

windows_of() {  # the Z:\ path of a Unix path
  local path=${1//\//\\}
  echo "Z:$path"
}
# reg query's values of a key as "NAME=DATA" lines; nothing when the key is missing.
reg_values() {
  "${wine[@]}" reg query "$1" 2>/dev/null | tr -d '\r' |
    sed -n 's/^    \(.*[^ ]\)    REG_[A-Z_]*    \(.*\)$/\1=\2/p;
             s/^    \(.*[^ ]\)    REG_[A-Z_]*$/\1=/p'
}
# The names in a folder, hidden ones too, sorted, on one line.
files_in() {
  find "$1" -mindepth 1 -maxdepth 1 -printf '%f\n' 2>/dev/null | LC_ALL=C sort | paste -sd ' '
}
value_of() { sed -n "s/^$1=//p" <<<"$2"; }
# Runs a Windows command line as it is written and gives its exit code. Wine would quote
# an argument with blanks when it builds the command line, and NSIS takes /D= and _?=
# only unquoted: the line goes through a batch file.
run_line() {
  printf '@%s\r\n@exit /b %%errorlevel%%\r\n' "$1" >"$work/line.bat"
  "${wine[@]}" cmd /c "$(windows_of "$work/line.bat")"
}
# Starts a window program, waits (at most 60 s) until its process shows a window titled
# "Krevona File Finder", and leaves it running in $window_pid. The wine process keeps its
# Unix pid, which wine gives the window as _NET_WM_PID. Debian 12's xdotool ends a search
# with an X error (BadWindow) when any window on the display goes away while it reads it,
# and the other tests' windows come and go on the same display: each look is one search,
# and one that failed that way looks again.
start_window() {
  "${wine[@]}" "$1" >/dev/null 2>&1 &
  window_pid=$!
  local deadline=$((SECONDS + 60))
  until xdotool search --onlyvisible --pid "$window_pid" \
          --name '^Krevona File Finder$' >/dev/null 2>&1; do
    if [ "$SECONDS" -ge "$deadline" ]; then
      fail "$1 shows no window"
      return
    fi
    sleep 0.2
  done
}
end_window() {
  kill "$window_pid" 2>/dev/null
  wait "$window_pid" 2>/dev/null
  window_pid=
}
# The version information of a Windows program: the fixed file and product versions and
# the ProductVersion text, as "FILE PRODUCT TEXT".
version_info() {
  python3 - "$1" <<'PY'
import struct, sys
data = open(sys.argv[1], "rb").read()
fixed = data.find(struct.pack("<I", 0xFEEF04BD))
ms, ls, pms, pls = struct.unpack_from("<4I", data, fixed + 8)
def four(hi, lo): return f"{hi >> 16}.{hi & 0xFFFF}.{lo >> 16}.{lo & 0xFFFF}"
key = "ProductVersion\0".encode("utf-16-le")
at = data.find(key) + len(key)
at += (-at) % 4  # the value starts on a 32-bit boundary
text = data[at:data.find(b"\0\0", at) + 1].decode("utf-16-le").rstrip("\0")
print(four(ms, ls), four(pms, pls), text)
PY
}
# Whether every image of the .ico is in the program (as its icon resources).
has_icon() {
  python3 - "$1" "$2" <<'PY'
import struct, sys
program, ico = (open(p, "rb").read() for p in sys.argv[1:3])
count = struct.unpack_from("<H", ico, 4)[0]
for i in range(count):
    size, offset = struct.unpack_from("<II", ico, 6 + 16 * i + 8)
    if ico[offset:offset + size] not in program:
        sys.exit(1)
PY
}

# The downloads themselves.
(cd "$build" && sha256sum --quiet -c SHA256SUMS) || fail "SHA256SUMS does not match"
expect "SHA256SUMS names" "$(awk '{ print $2 }' "$build/SHA256SUMS")" \
       "$(basename "$setup")
$(basename "$zip")"
expect "setup version information" "$(version_info "$setup")" \
       "$vi_version $vi_version $version"
has_icon "$setup" "$build/pictures/app-icon.ico" || fail "the setup lacks the application icon"

# A silent install into a folder of our choice: /D= comes last and is not quoted.
for left in "$custom_unix" "$default_dir" "$shortcut"; do
  [ ! -e "$left" ] || fail "$left is there before the install"
done
[ -z "$(reg_values "$uninstall_key")" ] || fail "the uninstall entry is there before the install"

run_line "\"$(windows_of "$setup")\" /S /D=$custom_dir"
expect "setup /S /D= exit code" "$?" 0
ours="krevona-file-finder.exe krevona-find.exe LICENSE.txt README.txt uninstall.exe"
expect "installed files" "$(files_in "$custom_unix")" \
       "$(tr ' ' '\n' <<<"$ours" | LC_ALL=C sort | paste -sd ' ')"
[ -f "$shortcut" ] || fail "no Start menu shortcut $shortcut"
# The shortcut starts the installed window (a .lnk keeps its target path as text).
grep -qaF 'Krevona Finder\krevona-file-finder.exe' "$shortcut" 2>/dev/null ||
  fail "the shortcut does not name the installed window"
[ ! -e "$default_dir" ] || fail "the install with /D= also wrote $default_dir"

entry=$(reg_values "$uninstall_key")
expect DisplayName "$(value_of DisplayName "$entry")" "Krevona File Finder"
expect DisplayVersion "$(value_of DisplayVersion "$entry")" "$version"
expect Publisher "$(value_of Publisher "$entry")" "Krevona"
expect DisplayIcon "$(value_of DisplayIcon "$entry")" "$custom_dir\\krevona-file-finder.exe"
expect InstallLocation "$(value_of InstallLocation "$entry")" "$custom_dir"
expect UninstallString "$(value_of UninstallString "$entry")" "\"$custom_dir\\uninstall.exe\""
quiet=$(value_of QuietUninstallString "$entry")
expect QuietUninstallString "$quiet" "\"$custom_dir\\uninstall.exe\" /S"
size=$(value_of EstimatedSize "$entry")
programs_kb=$(( ($(stat -c %s "$custom_unix/krevona-file-finder.exe") +
                 $(stat -c %s "$custom_unix/krevona-find.exe")) / 1024 ))
if ! [[ "$size" =~ ^0x[0-9a-f]+$ ]] || [ $((size)) -lt "$programs_kb" ]; then
  fail "EstimatedSize $size is not at least the programs' $programs_kb KB"
fi
# The verb as the Options window's "Add" writes it.
verb=$(reg_values "$verb_key")
expect "verb name" "$(value_of '(Default)' "$verb")" "Krevona File Finder"
verb_command=$(reg_values "$verb_key\\Command")
expect "verb command" "$(value_of '(Default)' "$verb_command")" \
       "\"$custom_dir\\krevona-file-finder.exe\" \"%1\""
expect "uninstaller version information" "$(version_info "$custom_unix/uninstall.exe")" \
       "$vi_version $vi_version $version"
has_icon "$custom_unix/uninstall.exe" "$build/pictures/app-icon.ico" ||
  fail "the uninstaller lacks the application icon"

expect "installed krevona-find --version" \
       "$("${wine[@]}" "$custom_dir\\krevona-find.exe" --version | tr -d '\r')" \
       "krevona-find $version"

# While the installed window runs, neither the setup nor the uninstaller changes a thing:
# both say so and, silent, end with exit code 2. (README.txt is taken away first: a setup
# that went on would put it back.)
start_window "$custom_dir\\krevona-file-finder.exe"
rm -f "$custom_unix/README.txt"
"${wine[@]}" "$setup" /S
expect "setup while the window runs: exit code" "$?" 2
[ ! -e "$custom_unix/README.txt" ] || fail "the setup wrote files while the window ran"
run_line "\"$custom_dir\\uninstall.exe\" /S _?=$custom_dir"
expect "uninstall while the window runs: exit code" "$?" 2
[ -f "$custom_unix/krevona-find.exe" ] || fail "the uninstaller removed files while the window ran"
[ -n "$(reg_values "$uninstall_key")" ] ||
  fail "the uninstaller removed its entry while the window ran"
end_window

# A second setup, without /D=, updates the copy in its folder; a file of the user's stays.
echo "mine" >"$custom_unix/notes.txt"
"${wine[@]}" "$setup" /S
expect "second setup exit code" "$?" 0
[ -f "$custom_unix/README.txt" ] || fail "the second setup did not update $custom_dir"
[ ! -e "$default_dir" ] || fail "the second setup installed into $default_dir"

# A setup into another folder moves the copy: the one before is uninstalled first, and
# the user's file stays in its folder.
moved_dir='C:\Test Programs\Moved Finder'
moved_unix=$(unix_of "$moved_dir")
run_line "\"$(windows_of "$setup")\" /S /D=$moved_dir"
expect "setup into another folder: exit code" "$?" 0
expect "left in the folder before" "$(files_in "$custom_unix")" notes.txt
expect "files in the new folder" "$(files_in "$moved_unix")" \
       "$(tr ' ' '\n' <<<"$ours" | LC_ALL=C sort | paste -sd ' ')"
entry=$(reg_values "$uninstall_key")
expect "InstallLocation after the move" "$(value_of InstallLocation "$entry")" "$moved_dir"
expect "verb command after the move" \
       "$(value_of '(Default)' "$(reg_values "$verb_key\\Command")")" \
       "\"$moved_dir\\krevona-file-finder.exe\" \"%1\""
grep -qaF 'Moved Finder\krevona-file-finder.exe' "$shortcut" 2>/dev/null ||
  fail "the shortcut does not name the moved window"

# The uninstaller as the Apps list starts it (QuietUninstallString): it copies itself to
# the temporary folder, starts that copy and returns; the copy removes the entry last.
quiet=$(value_of QuietUninstallString "$entry")
program=${quiet% /S}
program=${program#\"}
program=${program%\"}
"${wine[@]}" "$program" /S
expect "uninstall exit code" "$?" 0
for _ in $(seq 600); do
  [ -e "$moved_unix/uninstall.exe" ] || break
  sleep 0.1
done
for _ in $(seq 60); do
  [ -n "$(reg_values "$uninstall_key")" ] || break
  sleep 0.5
done
[ ! -e "$moved_unix" ] || fail "the uninstaller left $moved_unix: $(files_in "$moved_unix")"
expect "the user's file" "$(cat "$custom_unix/notes.txt" 2>/dev/null)" mine
[ ! -e "$shortcut" ] || fail "the Start menu shortcut is left"
[ -z "$(reg_values "$uninstall_key")" ] || fail "the uninstall entry is left"
[ -z "$(reg_values "$verb_key")" ] || fail "the folder verb is left"
rm -rf "$(unix_of 'C:\Test Programs')"

# Into the default folder; then another copy's "Add" takes the verb over, and the
# uninstaller (run in place with _?=, which returns when it is done) leaves it.
"${wine[@]}" "$setup" /S
expect "setup into the default folder: exit code" "$?" 0
[ -f "$default_dir/krevona-find.exe" ] || fail "no krevona-find.exe in $default_dir"
default_win=$(value_of InstallLocation "$(reg_values "$uninstall_key")")
other='"C:\Elsewhere\krevona-file-finder.exe" "%1"'
"${wine[@]}" reg add "$verb_key\\Command" /ve /d "$other" /f >/dev/null ||
  fail "reg add $verb_key\\Command"
run_line "\"$default_win\\uninstall.exe\" /S _?=$default_win"
expect "uninstall in place: exit code" "$?" 0
# Run in place, the uninstaller cannot remove itself.
expect "left in the default folder" "$(files_in "$default_dir")" uninstall.exe
expect "another copy's verb" "$(value_of '(Default)' "$(reg_values "$verb_key\\Command")")" \
       "$other"
[ -z "$(reg_values "$uninstall_key")" ] || fail "the uninstall entry is left"
"${wine[@]}" reg delete "$verb_key" /f >/dev/null
rm -rf "$default_dir"

# The zip: the four files at its top, whose programs run from a folder with blanks and
# non-ASCII letters in its path.
expect "zip contents" "$(python3 -c 'import sys, zipfile
print(" ".join(sorted(zipfile.ZipFile(sys.argv[1]).namelist())))' "$zip")" \
       "LICENSE.txt README.txt krevona-file-finder.exe krevona-find.exe"
portable="$work/Tragbar Ünïcode/Krevona Åpp"
mkdir -p "$portable"
python3 -c 'import sys, zipfile; zipfile.ZipFile(sys.argv[1]).extractall(sys.argv[2])' \
  "$zip" "$portable"
expect "portable krevona-find --version" \
       "$("${wine[@]}" "$portable/krevona-find.exe" --version | tr -d '\r')" \
       "krevona-find $version"
expect "portable krevona-find finds its readme" \
       "$("${wine[@]}" "$portable/krevona-find.exe" -q -n README "$(windows_of "$portable")" |
          tr -d '\r')" \
       "$(windows_of "$portable")\\README.txt"
start_window "$portable/krevona-file-finder.exe"
end_window

if [ "$failures" -ne 0 ]; then
  echo "$failures check(s) failed (what they left is in $work)"
  exit 1
fi
rm -rf "$work"
note "all checks pass"
