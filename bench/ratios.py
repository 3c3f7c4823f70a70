#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: 2026 Krevona File Finder developers
"""Prints the median of each command of a hyperfine JSON export and its ratio to the first.

Usage: ratios.py LABEL FILE.json
"""
import json
import statistics
import sys

label, path = sys.argv[1], sys.argv[2]
results = json.load(open(path))["results"]
base = statistics.median(results[0]["times"])
print(f"{label}:")
for r in results:
    med = statistics.median(r["times"])
    print(f"  {r['command']:<12} median {med * 1000:8.1f} ms   "
          f"{results[0]['command']}/{r['command']} = {base / med:5.2f}")
