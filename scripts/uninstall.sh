#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: 2026 Krevona File Finder developers
# "make uninstall": removes what "make install" recorded (scripts/install.sh): the files
# it installed, then those folders it created that are empty now, deepest first. Nothing
# else is touched: a folder that existed before the install stays, and so does a created
# folder that has gained other files since. The record goes when everything in it is gone.
# Usage: uninstall.sh RECORD
set -uo pipefail
record=$1
if [ ! -f "$record" ]; then
  echo "uninstall: nothing to remove: no record of an install ($record)" >&2
  exit 0
fi

status=0
while IFS= read -r path; do
  # Only a file or a link is removed here, never a folder in its place.
  if [ -L "$path" ] || [ -f "$path" ]; then
    rm -f -- "$path" && echo "-- Removed: $path" || status=1
  elif [ -e "$path" ]; then
    echo "uninstall: $path is not a file; left alone" >&2
    status=1
  fi
done < <(sed -n 's/^f //p' "$record")

# Deepest first, so that a folder's own created subfolders are gone before it is tried.
while IFS= read -r folder; do
  if [ ! -d "$folder" ] || [ -L "$folder" ]; then continue; fi
  if [ -z "$(ls -A -- "$folder")" ]; then
    rmdir -- "$folder" || status=1
  else
    echo "uninstall: $folder holds other files; left in place" >&2
  fi
done < <(sed -n 's/^d //p' "$record" | awk '{ print gsub("/", "/") "\t" $0 }' |
         LC_ALL=C sort -t "$(printf '\t')" -k1,1nr | cut -f2-)

[ "$status" -eq 0 ] && rm -f -- "$record"
exit "$status"
