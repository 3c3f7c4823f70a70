// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 Krevona File Finder developers
// Random file trees for differential tests of the walk: nested folders, links to
// folders (loops, chains, the tree's root) and to files, dangling links, FIFOs, files
// and folders nobody may read, empty and large files, names of every kind (blanks,
// line breaks, wildcard characters, non-ASCII and invalid UTF-8, 255 bytes long).
//
// File contents hold the word "needle" in several cases and encodings (UTF-8,
// UTF-16LE, UTF-16BE, and as bytes across a 40960-byte block seam), so that every
// content mode finds some files and not others.
#pragma once

#include <cstdint>
#include <string>

namespace krevona::testing {

struct RandomTreeShape {
  int max_depth = 6;
  int max_entries = 7;      // per folder
  int max_large_files = 3;  // files of 40 to 130 kB
};

// Fills the existing folder `root` (given as an absolute path) with a tree drawn from
// seed. The same seed gives the same tree.
void MakeRandomTree(const std::string& root, uint32_t seed, const RandomTreeShape& shape = {});

}  // namespace krevona::testing
