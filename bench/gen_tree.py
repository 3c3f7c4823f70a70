#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: 2026 Krevona File Finder developers
"""Generates a reproducible folder tree for the benchmarks.

The same (files, folders, depth, seed) always gives the same names, sizes and bytes.
Names mix words, digits and extensions; about one name in 40 contains "report" in some
case. Contents are word text with a few rare markers, a share of UTF-16 files and some
binary files, so content searches have realistic hits and misses.

Usage: gen_tree.py OUT [--files N] [--folders N] [--depth N] [--seed N] [--mean-size B]
"""
import argparse
import os
import random

WORDS = ("alpha beta gamma delta notes budget summary draft final copy image photo "
         "archive backup data log config index main test build module source paper "
         "letter invoice plan table chart music video scan old new misc temp").split()
EXTS = [".txt", ".log", ".c", ".h", ".py", ".md", ".csv", ".json", ".xml", ".html",
        ".jpg", ".png", ".pdf", ".doc", ".zip", ".tar.gz", ""]


def corpus(rng, size):
    out = []
    n = 0
    while n < size:
        w = rng.choice(WORDS)
        if rng.random() < 0.1:
            w = w.capitalize()
        out.append(w)
        n += len(w) + 1
    return (" ".join(out)).encode("ascii")


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("out")
    ap.add_argument("--files", type=int, default=200_000)
    ap.add_argument("--folders", type=int, default=10_000)
    ap.add_argument("--depth", type=int, default=6)
    ap.add_argument("--seed", type=int, default=1)
    ap.add_argument("--mean-size", type=int, default=7_500)
    a = ap.parse_args()
    rng = random.Random(a.seed)
    text = corpus(rng, 4 << 20)
    binary = bytes(rng.getrandbits(8) for _ in range(1 << 16))

    # Folders: each new folder hangs below a random earlier one within the depth limit.
    folders = [("", 0)]
    for i in range(a.folders - 1):
        parent, depth = rng.choice(folders)
        if depth >= a.depth:
            parent, depth = "", 0
        name = f"{rng.choice(WORDS)}_{i}"
        folders.append((os.path.join(parent, name), depth + 1))
    for path, _ in folders:
        os.makedirs(os.path.join(a.out, path), exist_ok=True)

    for i in range(a.files):
        folder, _ = rng.choice(folders)
        stem = f"{rng.choice(WORDS)}_{i}"
        if rng.random() < 0.025:
            stem = rng.choice(["report", "Report", "REPORT", "annual-report"]) + f"_{i}"
        name = stem + rng.choice(EXTS)
        size = min(int(rng.expovariate(1 / a.mean_size)), 1 << 20)
        kind = rng.random()
        if kind < 0.05:
            body = (binary * (size // len(binary) + 1))[:size]
        else:
            start = rng.randrange(0, len(text) - size - 1) if size < len(text) else 0
            body = text[start:start + size]
            if rng.random() < 0.002:
                body += b" zebrafish-quokka "
            if rng.random() < 0.01:
                body += "Krevona Straße".encode("utf-16-le")
        with open(os.path.join(a.out, folder, name), "wb") as f:
            f.write(body)


if __name__ == "__main__":
    main()
