#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: 2026 Krevona File Finder developers
"""Prints the content benchmarks as a Markdown table: median wall time of each command,
the ratio krevona-find / peer, and the same ratio of mean CPU time (user + system), which
shifts less when other jobs share the machine.

Usage: content_table.py RESULTS_DIR LABEL...
"""
import json
import os
import statistics
import sys

results_dir, labels = sys.argv[1], sys.argv[2:]
print("| search | krevona-find | rg -j1 | grep | ugrep -J1 | wall ratio rg / grep / ugrep "
      "| CPU ratio rg / grep / ugrep |")
print("|---|---|---|---|---|---|---|")
for label in labels:
    runs = json.load(open(os.path.join(results_dir, label + ".json")))["results"]
    wall = {r["command"]: statistics.median(r["times"]) for r in runs}
    cpu = {r["command"]: r["user"] + r["system"] for r in runs}
    base = runs[0]["command"]
    peers = [r["command"] for r in runs[1:]]
    cells = [f"{wall[c] * 1000:.0f} ms" for c in [base] + peers]
    wall_ratios = " / ".join(f"{wall[base] / wall[p]:.2f}" for p in peers)
    cpu_ratios = " / ".join(f"{cpu[base] / cpu[p]:.2f}" for p in peers)
    print(f"| {label} | " + " | ".join(cells) + f" | {wall_ratios} | {cpu_ratios} |")
