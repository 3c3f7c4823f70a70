#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: 2026 Krevona File Finder developers
"""Checks that every source file of the project opens with its two SPDX lines.

    <comment> SPDX-License-Identifier: MIT
    <comment> SPDX-FileCopyrightText: 2026 Krevona File Finder developers

They come first, or right after a "#!" line. Source files are the C++, Python, shell and
CMake files, the Makefile, the CI script, the desktop entry and the NSIS script; test data
whose line numbers a test expects (tests/layer_breach) is left out.

Usage: spdx_headers.py [--fix] [source root]
Without --fix it names each file that lacks the lines and fails; with --fix it adds
what is missing, keeping everything else of the file.
"""
import pathlib
import subprocess
import sys

LICENSE = "SPDX-License-Identifier: MIT"
COPYRIGHT = "SPDX-FileCopyrightText: 2026 Krevona File Finder developers"
SKIP = ("tests/layer_breach/",)
NAMED = {"Makefile": "#", ".ci/run": "#"}
BY_SUFFIX = {
    ".cpp": "//", ".h": "//", ".inc": "//",
    ".py": "#", ".sh": "#", ".cmake": "#", ".txt": "#", ".desktop": "#", ".nsi": "#",
}


def comment_of(path):
    """The line-comment mark of a source file, or None for a file that is not one."""
    if path in NAMED:
        return NAMED[path]
    suffix = pathlib.PurePath(path).suffix
    if suffix == ".txt" and not path.endswith("CMakeLists.txt"):
        return None
    return BY_SUFFIX.get(suffix)


def project_files(root):
    out = subprocess.run(["git", "ls-files"], cwd=root, capture_output=True, text=True,
                         check=True).stdout
    return [p for p in out.splitlines() if not p.startswith(SKIP)]


def expected_head(mark):
    return [f"{mark} {LICENSE}", f"{mark} {COPYRIGHT}"]


def fixed(lines, mark):
    """The lines with both SPDX lines in place, in order, after any "#!" line."""
    start = 1 if lines and lines[0].startswith("#!") else 0
    rest = [l for l in lines[start:start + 3] if l.strip() not in expected_head(mark)]
    return lines[:start] + expected_head(mark) + rest + lines[start + 3:]


def main(argv):
    fix = "--fix" in argv
    args = [a for a in argv if a != "--fix"]
    root = pathlib.Path(args[0] if args else ".")
    missing = []
    for path in project_files(root):
        mark = comment_of(path)
        if mark is None:
            continue
        file = root / path
        text = file.read_text(encoding="utf-8")
        lines = text.split("\n")
        start = 1 if lines and lines[0].startswith("#!") else 0
        if lines[start:start + 2] == expected_head(mark):
            continue
        if fix:
            file.write_text("\n".join(fixed(lines, mark)), encoding="utf-8")
        else:
            missing.append(path)
    for path in missing:
        print(f"{path}: does not open with the two SPDX lines", file=sys.stderr)
    return 1 if missing else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
