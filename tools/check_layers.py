#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: 2026 Krevona File Finder developers
"""Fails when a source includes a project header from a layer above it or beside it.

Each folder is one library, and a library may include only its own headers and those of
the libraries below it:

    base <- platform <- search, results <- export <- form <- cli, app, winapp

with the Qt desktop services (platform/desktop) beside export and form, for app alone,
and the Windows shell services (platform/win32_desktop) in the same place, for winapp.

The engine, the table, the export and the form logic are also toolkit-free: they may not
include a window toolkit's headers (Qt's, Windows' own), which only the windows and the
desktop services use. Tests, benchmarks and fuzz targets may include anything.

Usage: check_layers.py [source root]
"""
import pathlib
import re
import sys

# Folder -> folders it may include from (its own included). The longest matching folder
# decides, so platform/desktop has rules of its own apart from platform.
ALLOWED = {
    "base": {"base"},
    "platform": {"base", "platform"},
    "search": {"base", "platform", "search"},
    "results": {"base", "platform", "results"},
    "export": {"base", "platform", "results", "export"},
    "form": {"base", "platform", "search", "results", "export", "form"},
    "platform/desktop": {"base", "platform", "platform/desktop"},
    "cli": {"base", "platform", "search", "results", "export", "form", "cli"},
    "app": {"base", "platform", "search", "results", "export", "form", "platform/desktop", "app"},
    "platform/win32_desktop": {"base", "platform", "platform/win32_desktop"},
    "winapp": {"base", "platform", "search", "results", "export", "form",
               "platform/win32_desktop", "winapp"},
}
# Folders whose files may include anything.
FREE = ("tests", "bench", "fuzz", "tools", "build")
INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"', re.MULTILINE)
# Layers that build and run without any window toolkit, and the toolkits' headers.
TOOLKIT_FREE = {"base", "search", "results", "export", "form"}
SYSTEM_INCLUDE = re.compile(r'^\s*#\s*include\s+<([^>]+)>', re.MULTILINE)
TOOLKIT_HEADER = re.compile(
    r"(Qt|Q[A-Z])\w*(/|$)|"  # <QString>, <QtCore/QString>
    r"(?i:(windows|windowsx|winuser|commctrl|commdlg|shellapi|shlobj|shobjidl|objbase|ole2)\.h)$")


def layer_of(relative):
    """The library folder a path belongs to, or None outside every library."""
    best = None
    for folder in ALLOWED:
        if relative == folder or relative.startswith(folder + "/"):
            if best is None or len(folder) > len(best):
                best = folder
    return best


def violations(root):
    found = []
    for path in sorted(root.rglob("*")):
        if path.suffix not in (".h", ".cpp", ".inc") or not path.is_file():
            continue
        relative = path.relative_to(root).as_posix()
        parts = relative.split("/")
        if parts[0].startswith(".") or any(p in FREE for p in parts):
            continue
        own = layer_of(relative)
        if own is None:
            continue
        text = path.read_text(encoding="utf-8", errors="replace")
        for match in INCLUDE.finditer(text):
            target = match.group(1)
            if "/" not in target:
                continue  # a header next to the file, in its own folder
            into = layer_of(target)
            if into is not None and into not in ALLOWED[own]:
                line = text.count("\n", 0, match.start()) + 1
                found.append(f"{relative}:{line}: includes \"{target}\" ({own} may not "
                             f"include {into})")
        if own not in TOOLKIT_FREE:
            continue
        for match in SYSTEM_INCLUDE.finditer(text):
            target = match.group(1)
            if TOOLKIT_HEADER.match(target):
                line = text.count("\n", 0, match.start()) + 1
                found.append(f"{relative}:{line}: includes <{target}> ({own} is "
                             f"toolkit-free)")
    return found


def main():
    root = pathlib.Path(sys.argv[1] if len(sys.argv) > 1 else ".").resolve()
    found = violations(root)
    for line in found:
        print(line)
    if found:
        print(f"{len(found)} include(s) against the layer order", file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
