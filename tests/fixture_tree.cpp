// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 Krevona File Finder developers
// The parts of the fixture tree that are the same on every system; making the
// temporary folder, file times, FIFOs and running the finder are in the
// fixture_tree_<system>.cpp files.
#include "tests/fixture_tree.h"

#include <filesystem>
#include <fstream>

#include "tests/fixture_paths.h"

namespace krevona::testing {

namespace fs = std::filesystem;

fs::path FsPath(const std::string& utf8) { return {std::u8string(utf8.begin(), utf8.end())}; }

std::string FixtureTree::Path(const std::string& relative) const {
  std::string path = root_ + kSep + relative;
  for (std::size_t i = root_.size(); i < path.size(); ++i) {
    if (path[i] == '/') path[i] = kPathDelimiter;
  }
  return path;
}

void FixtureTree::File(const std::string& relative, const std::string& content) const {
  const fs::path p = FsPath(Path(relative));
  fs::create_directories(p.parent_path());
  std::ofstream(p, std::ios::binary) << content;
}

void FixtureTree::FileOfSize(const std::string& relative, int64_t size) const {
  File(relative, std::string(static_cast<std::size_t>(size), 'x'));
}

void FixtureTree::Folder(const std::string& relative) const {
  fs::create_directories(FsPath(Path(relative)));
}

}  // namespace krevona::testing
