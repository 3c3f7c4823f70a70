#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: 2026 Krevona File Finder developers
"""Prints the benchmarks of one run as a single Markdown table: every search, each peer
on a row of its own, the medians of krevona-find and the peer, their ratio and the goal.

Usage: summary.py RESULTS_DIR
RESULTS_DIR holds the hyperfine exports (LABEL.json) and ran.txt, the labels of the
blocks this run timed, one a line; "skipped LABEL WHY" lines name blocks it left out.
"""
import json
import os
import statistics
import sys

# label, what the row says, {peer command name: (peer as printed, goal ratio)}
ROWS = [
    ("content-rare", "content one thread, rare",
     {"rg": ("rg -j1", 0.75), "grep": ("grep -r", 0.75)}),
    ("content-common-first-byte", "content one thread, common first byte",
     {"rg": ("rg -j1", 0.75), "grep": ("grep -r", 0.75)}),
    ("content-ignore-case", "content one thread, ignore case",
     {"rg": ("rg -j1", 0.75), "grep": ("grep -r", 0.75)}),
    ("content-unicode-three", "content one thread, three encodings",
     {"rg": ("rg -j1", 0.75), "grep": ("grep -r", 0.75)}),
    ("parallel-content-rare", "content every core, rare", {"rg": ("rg", 0.7)}),
    ("parallel-content-common-first-byte", "content every core, common first byte",
     {"rg": ("rg", 0.7)}),
    ("parallel-content-ignore-case", "content every core, ignore case", {"rg": ("rg", 0.7)}),
    ("parallel-content-unicode-three", "content every core, three encodings",
     {"rg": ("rg", 0.7)}),
    ("parallel-name-search", "names every core", {"fd": ("fd", 0.5)}),
    ("cold-content-rare", "cold cache, content rare", {"rg-j8": ("rg -j8", 0.5)}),
    ("million-listing", "1,000,000 files in 10 folders, listed", {"find": ("find -printf", 0.3)}),
]


def main():
    results_dir = sys.argv[1]
    ran, skipped = set(), {}
    with open(os.path.join(results_dir, "ran.txt")) as f:
        for line in f:
            words = line.split(maxsplit=2)
            if not words:
                continue
            if words[0] == "skipped" and len(words) >= 2:
                skipped[words[1]] = words[2].strip() if len(words) > 2 else ""
            else:
                ran.add(words[0])
    print("| search | peer | ours | peer | ratio | goal |")
    print("|---|---|---|---|---|---|")
    for label, what, peers in ROWS:
        if label in skipped:
            for shown, goal in peers.values():
                print(f"| {what} | {shown} | skipped | skipped | {skipped[label]} | {goal} |")
            continue
        if label not in ran:
            continue
        runs = json.load(open(os.path.join(results_dir, label + ".json")))["results"]
        median = {r["command"]: statistics.median(r["times"]) for r in runs}
        ours = median[runs[0]["command"]]
        for name, (shown, goal) in peers.items():
            if name not in median:
                continue
            ratio = ours / median[name]
            mark = "" if ratio <= goal else " (missed)"
            print(f"| {what} | {shown} | {ours * 1000:.0f} ms | {median[name] * 1000:.0f} ms "
                  f"| {ratio:.2f}{mark} | {goal} |")


if __name__ == "__main__":
    main()
