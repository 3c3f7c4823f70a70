#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: 2026 Krevona File Finder developers
"""Generates a wide, flat tree for the window's many-rows benchmark.

FILES empty (sparse) files spread over FOLDERS folders, half of the names non-ASCII
("ångström 01234_5.dat"), half plain ASCII ("angstrom 01234_5.dat"), with sizes from a
few bytes to some gigabytes (sparse, so the tree takes almost no disk space) and
modification times spread over 25 years. The same arguments always give the same tree.

Usage: gen_rows_tree.py OUT [--files N] [--folders N] [--seed N]
"""
import argparse
import os
import random

WIDE = ["ångström", "über", "café", "Ærøskøbing", "naïve", "Łódź", "straße", "señor",
        "ÉCOLE", "smörgåsbord", "Ölfarbe", "çarşı", "résumé", "Øre", "jalapeño"]
PLAIN = ["angstrom", "uber", "cafe", "Report", "notes", "alpha", "budget", "zebra",
         "Summary", "draft", "image", "photo", "ARCHIVE", "backup", "data"]
EXTS = [".dat", ".txt", ".jpg", ".PDF", ".tar.gz", ".log", ""]


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("out")
    ap.add_argument("--files", type=int, default=1_000_000)
    ap.add_argument("--folders", type=int, default=10)
    ap.add_argument("--seed", type=int, default=1)
    a = ap.parse_args()
    rng = random.Random(a.seed)
    start = 946_684_800  # 2000-01-01
    span = 25 * 365 * 86_400
    for f in range(a.folders):
        folder = os.path.join(a.out, f"folder {f:02d}" if f % 2 else f"mappe {f:02d} ü")
        os.makedirs(folder, exist_ok=True)
        count = a.files // a.folders + (1 if f < a.files % a.folders else 0)
        for i in range(count):
            word = rng.choice(WIDE if i % 2 else PLAIN)
            name = f"{word} {rng.randrange(100_000):05d}_{i}{rng.choice(EXTS)}"
            path = os.path.join(folder, name)
            with open(path, "wb") as fh:
                fh.truncate(int(10 ** rng.uniform(0, 10)))
            t = start + rng.randrange(span)
            os.utime(path, (t, t))


if __name__ == "__main__":
    main()
