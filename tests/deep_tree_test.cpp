// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 Krevona File Finder developers
// krevona-find on trees deeper than any handle or stack limit: walked completely, as
// `find` walks them, or ended by a message when the handles run out.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "tests/fixture_tree.h"

namespace krevona {
namespace {

using testing::FixtureTree;
using testing::RunShell;
using testing::ShellQuoted;

// A chain of `depth` folders named `name` below root, made with openat/mkdirat so that
// its paths may outgrow what one system call takes. Every `every` levels, and at the
// bottom, the folder holds the files "a" and "z" (one on each side of the subfolder in
// most listing orders).
void BuildChain(const std::string& root, int depth, const std::string& name, int every) {
  int fd = open(root.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  ASSERT_GE(fd, 0);
  for (int level = 1; level <= depth; ++level) {
    ASSERT_EQ(mkdirat(fd, name.c_str(), 0755), 0) << level;
    const int sub = openat(fd, name.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    ASSERT_GE(sub, 0) << level;
    close(fd);
    fd = sub;
    if (level % every == 0 || level == depth) {
      for (const char* file : {"a", "z"}) {
        const int f = openat(fd, file, O_WRONLY | O_CREAT | O_CLOEXEC, 0644);
        ASSERT_GE(f, 0);
        close(f);
      }
    }
  }
  close(fd);
}

std::vector<std::string> SortedLines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  std::sort(lines.begin(), lines.end());
  return lines;
}

// Where the deep trees grow: a memory file system where there is one, since removing
// 20,000 folders from a disk's file system one by one can take a minute.
std::string DeepTreeParent() {
  struct stat st {};
  if (stat("/dev/shm", &st) == 0 && S_ISDIR(st.st_mode) && access("/dev/shm", W_OK | X_OK) == 0) {
    return "/dev/shm";
  }
  return std::filesystem::temp_directory_path().string();
}

// Runs the finder in a shell after `limit` (a ulimit command); its rows must be the
// files `find` lists.
void ExpectWalkedLikeFind(const std::string& root, const std::string& limit, std::size_t files) {
  const auto found =
      RunShell(limit + " && exec " + ShellQuoted(KREVONA_FIND_BINARY) + " -q " + ShellQuoted(root));
  ASSERT_EQ(found.exit_code, 0) << found.err;
  const auto reference = RunShell("find " + ShellQuoted(root) + " -type f");
  ASSERT_EQ(reference.exit_code, 0) << reference.err;
  const std::vector<std::string> rows = SortedLines(found.out);
  EXPECT_EQ(rows.size(), files);
  EXPECT_TRUE(rows == SortedLines(reference.out)) << "rows differ from find's list";
}

// Removes a chain made by BuildChain from the bottom up, one level at a time, before
// the fixture's own clean-up (which cannot reach paths this long; `rm -rf` can, but
// takes minutes on 20,000 levels).
struct ChainRemover {
  std::string root, name;
  ~ChainRemover() {
    int fd = open(root.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    int depth = 0;
    for (int sub;
         fd >= 0 && (sub = openat(fd, name.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)) >= 0;) {
      close(fd);
      fd = sub;
      ++depth;
    }
    for (; fd >= 0 && depth > 0; --depth) {
      unlinkat(fd, "a", 0);
      unlinkat(fd, "z", 0);
      const int up = openat(fd, "..", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
      close(fd);
      fd = up;
      if (fd >= 0) unlinkat(fd, name.c_str(), AT_REMOVEDIR);
    }
    if (fd >= 0) close(fd);
  }
};

TEST(DeepTree, AThousandLevelsUnderASmallHandleLimit) {
  FixtureTree t(DeepTreeParent());
  ChainRemover remove{t.root(), "dddd"};
  BuildChain(t.root(), 1200, "dddd", 100);  // paths up to 6,000 bytes
  ExpectWalkedLikeFind(t.root(), "ulimit -n 64", std::size_t{2} * 12);
}

TEST(DeepTree, TwentyThousandLevelsUnderASmallStack) {
  FixtureTree t(DeepTreeParent());
  ChainRemover remove{t.root(), "d"};
  BuildChain(t.root(), 20000, "d", 1000);  // paths up to 40,000 bytes
  ExpectWalkedLikeFind(t.root(), "ulimit -s 1024", std::size_t{2} * 20);
}

TEST(DeepTree, TooFewHandlesEndTheRunWithAMessageAtTheStart) {
  FixtureTree t;
  BuildChain(t.root(), 6, "d", 1);
  // Standard input, output and error and two more: the start folder and one folder
  // below it could be open, not a third. Inherited descriptors are closed first. The
  // run does not start on a walk that would run out on the way.
  const auto r = RunShell("exec 3>&- 4>&- 5>&- 6>&- 7>&- 8>&- 9>&-; ulimit -n 5 && exec " +
                          ShellQuoted(KREVONA_FIND_BINARY) + " -q " + ShellQuoted(t.root()));
  EXPECT_EQ(r.exit_code, 2);
  EXPECT_EQ(r.out, "");
  EXPECT_NE(r.err.find("Too few file handles to search"), std::string::npos) << r.err;
}

}  // namespace
}  // namespace krevona
