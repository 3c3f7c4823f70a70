// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 Krevona File Finder developers
#include "tests/random_tree.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <random>
#include <set>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace krevona::testing {

namespace {

// Name stems; a number is added where a stem is taken twice in one folder.
const char* const kStems[] = {
    "a",
    "file.txt",
    "Needle.TXT",
    "needle",
    "report 2024.doc",
    "tab\there",
    "line\nbreak",
    "[set]",
    "*star",
    "?mark",
    "back\\slash",
    "-dash",
    ".hidden",
    "caf\xc3\xa9",
    "\xce\x95\xce\xbb\xce\xbb\xce\xac\xce\xb4\xce\xb1",  // Greek
    "bad\xff\xfe",
    "half\xc3",
    "over\xc0\xaf",
    "\xe2\x82\xac.csv",
    "Z",
    "00",
    "x.tmp",
};

// Widens each ASCII character to one two-byte UTF-16 unit and writes no byte order mark: "n"
// becomes 6E 00 in little endian and 00 6E in big endian.
std::string Utf16(const std::string& ascii, bool big_endian) {
  std::string out;
  for (char c : ascii) {
    if (big_endian) out += '\0';
    out += c;
    if (!big_endian) out += '\0';
  }
  return out;
}

// Builds one tree in two phases: Fill creates folders, files and FIFOs depth first, while links
// and closed rights are only queued for Run to apply afterwards. Every random choice draws from
// the one rng_, so adding, dropping or reordering a draw changes the tree that a given seed
// yields.
class Generator {
 public:
  Generator(std::string root, uint32_t seed, const RandomTreeShape& shape)
      : root_(std::move(root)), rng_(seed), shape_(shape) {}

  void Run() {
    // The empty path stands for the root, so links can point at it and folders_ is never empty
    // when MakeLink picks from it.
    folders_.emplace_back("");
    Fill("", 0);
    // Links wait until the tree is filled, so a target can be any folder or file, including one
    // created after the link's own folder.
    for (const auto& [link, to_folder] : pending_links_) MakeLink(link, to_folder);
    // Rights last, so that the tree could be filled.
    for (const auto& [path, mode] : modes_) chmod(Full(path).c_str(), mode);
  }

 private:
  // Uniform in 0 to n - 1; n must be at least 1.
  int Below(int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng_); }
  bool Chance(int percent) { return Below(100) < percent; }
  std::string Full(const std::string& rel) const { return rel.empty() ? root_ : root_ + "/" + rel; }

  std::string NewName(std::set<std::string>& used) {
    std::string name;
    if (Chance(3)) {
      name = std::string(255, 'L');  // the longest name a folder entry may have
    } else {
      name = kStems[Below(sizeof kStems / sizeof kStems[0])];
    }
    // The number is appended to the last attempt and counter_ runs on across folders: a taken "a"
    // becomes "a1", and if that is taken too, "a12". A second 255-byte name has no room for digits
    // and becomes the bare number.
    while (!used.insert(name).second) {
      const std::string number = std::to_string(++counter_);
      if (name.size() + number.size() > 255) {
        name = number;
      } else {
        name += number;
      }
    }
    return name;
  }

  std::string Content() {
    const int kind = Below(10);
    if (kind == 0) return "";
    const char* const words[] = {"needle", "NEEDLE", "Needle", "nEeDlE", "noodle", "need"};
    const std::string word = words[Below(6)];
    std::string needle;
    switch (Below(4)) {
      case 0: needle = Utf16(word, false); break;
      case 1: needle = Utf16(word, true); break;
      default: needle = word; break;
    }
    auto size = static_cast<std::size_t>(Below(200));
    // Once the quota of large files is used up, this kind falls back to the small size drawn
    // above.
    if (kind == 1 && large_files_ < shape_.max_large_files) {
      ++large_files_;
      size = 40000 + static_cast<std::size_t>(Below(90000));
    }
    std::string text(size, ' ');
    for (char& c : text) c = static_cast<char>("abcdeln \n\0\xff"[Below(11)]);
    if (Chance(60)) {
      // Somewhere, near the end, or across the seam of the first 40960-byte block.
      auto at = static_cast<std::size_t>(Below(static_cast<int>(size) + 1));
      // Gives 40957 to 40959. Even the shortest word, the 4 bytes of "need", then has at least one
      // byte on each side of the seam.
      if (size > 40960 && Chance(50)) at = 40960 - 1 - static_cast<std::size_t>(Below(3));
      if (Chance(20)) at = size;
      text.replace(std::min(at, text.size()), 0, needle);
    }
    return text;
  }

  void WriteFile(const std::string& rel) {
    const std::string bytes = Content();
    const int fd = open(Full(rel).c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd < 0) throw std::runtime_error("cannot create a test file");
    // A short write counts as a failure too; the descriptor is closed before either outcome is
    // acted on.
    const bool ok = write(fd, bytes.data(), bytes.size()) == static_cast<ssize_t>(bytes.size());
    close(fd);
    if (!ok) throw std::runtime_error("cannot write a test file");
    if (Chance(2)) modes_.emplace_back(rel, 0000);  // unreadable
  }

  void Fill(const std::string& folder, int depth) {
    // Names need to be unique only within one folder, so each call starts with its own set.
    std::set<std::string> used;
    // Full near the top, so that no tree is trivial.
    const int entries = depth < 2 ? 4 + Below(shape_.max_entries) : Below(shape_.max_entries + 1);
    for (int e = 0; e < entries; ++e) {
      const std::string name = NewName(used);
      std::string rel = folder;
      if (!rel.empty()) rel += '/';
      rel += name;
      const int kind = Below(100);
      // At the depth limit, kinds below 30 fall through to the next branch and become links to
      // folders, which ends the recursion.
      if (kind < 30 && depth < shape_.max_depth) {
        if (mkdir(Full(rel).c_str(), 0755) != 0) throw std::runtime_error("cannot make a folder");
        folders_.push_back(rel);
        // Takes the local rel and not folders_.back(), because nested calls grow folders_ and may
        // move its elements.
        Fill(rel, depth + 1);
        // Nothing below can be listed (0000, 0311) or nothing below can be reached (0744).
        static const mode_t kClosed[] = {0000, 0311, 0744};
        // Queued after the recursion, so entries inside come earlier in modes_ than their folder.
        // Run thus changes a child's rights while its parent can still be entered.
        if (Chance(8)) modes_.emplace_back(rel, kClosed[Below(3)]);
      } else if (kind < 42) {
        pending_links_.emplace_back(rel, true);
      } else if (kind < 48) {
        pending_links_.emplace_back(rel, false);
      } else if (kind < 50) {
        if (mkfifo(Full(rel).c_str(), 0644) != 0) throw std::runtime_error("cannot make a FIFO");
      } else {
        WriteFile(rel);
        files_.push_back(rel);
      }
    }
  }

  // A link to a folder (the root, an ancestor, anything) or a file, relative or
  // absolute; a dangling one now and then.
  void MakeLink(const std::string& link, bool to_folder) {
    std::string target;
    // Without the second test, a tree with no files would call Below(0) for the pool.
    if (Chance(8) || (!to_folder && files_.empty())) {
      target = "nowhere";
    } else {
      const std::vector<std::string>& pool = to_folder ? folders_ : files_;
      const std::string& chosen =
          pool[static_cast<std::size_t>(Below(static_cast<int>(pool.size())))];
      if (Chance(50)) {
        target = Full(chosen);
      } else {
        // Relative to the link's folder: up to the root, then down.
        std::string up;
        for (char c : link) {
          // A link "a/b/c" has two slashes, so a target "x/y" becomes "../../x/y"; the root itself
          // becomes "../../.".
          if (c == '/') up += "../";
        }
        target = up + (chosen.empty() ? "." : chosen);
      }
    }
    if (symlink(target.c_str(), Full(link).c_str()) != 0) {
      throw std::runtime_error("cannot make a link");
    }
  }

  std::string root_;
  std::mt19937 rng_;
  RandomTreeShape shape_;
  // Paths here and in the two lists below are relative to root_, and Full makes them absolute.
  std::vector<std::string> folders_, files_;
  std::vector<std::pair<std::string, bool>> pending_links_;
  std::vector<std::pair<std::string, mode_t>> modes_;
  int counter_ = 0;
  int large_files_ = 0;
};

}  // namespace

void MakeRandomTree(const std::string& root, uint32_t seed, const RandomTreeShape& shape) {
  Generator(root, seed, shape).Run();
}

}  // namespace krevona::testing
