// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 Krevona File Finder developers
// krevona-find under small limits of the process, set in the child before it starts:
// every handle limit from the least a search takes gives the rows of an unlimited run,
// every time, and a smaller one a message at the start; an address space too small for
// the run ends it with a message, never with an abort.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/fixture_tree.h"

namespace krevona {
namespace {

using testing::ChildLimits;
using testing::FixtureTree;
using testing::RunFind;
using testing::RunFindLimited;
using testing::RunResult;

// A chain of 40 folders, each with a hit and a miss beside its subfolder.
void GrowDeep(FixtureTree& t) {
  std::string folder = "deep";
  for (int level = 0; level < 40; ++level) {
    folder += "/l" + std::to_string(level);
    t.File(folder + "/hit" + std::to_string(level) + ".txt", "a needle here");
    t.File(folder + "/miss" + std::to_string(level) + ".txt", "nothing");
  }
}

// 60 folders of 3 subfolders of 4 files: more folders than any handle budget here keeps.
void GrowWide(FixtureTree& t) {
  for (int i = 0; i < 60; ++i) {
    for (int j = 0; j < 3; ++j) {
      const std::string folder = "w" + std::to_string(i) + "/s" + std::to_string(j);
      for (int k = 0; k < 4; ++k) {
        t.File(folder + "/f" + std::to_string(k) + (k % 2 ? ".txt" : ".dat"),
               k == 1 ? "needle" : std::string(static_cast<std::size_t>(i * 7 + k), 'x'));
      }
    }
  }
}

TEST(HandleLimit, SameRowsEveryTimeDownToTheLeastAndAMessageBelow) {
  FixtureTree deep;
  GrowDeep(deep);
  FixtureTree wide;
  GrowWide(wide);
  const std::vector<std::vector<std::string>> searches = {
      {"-n", "*.txt"}, {"-c", "needle"}, {"-n", "*.txt", "-c", "needle", "--sort", "size"}};
  for (const FixtureTree* tree : {&deep, &wide}) {
    for (const auto& search : searches) {
      // --table prints sizes and dates too: a date read without its time zone would show.
      std::vector<std::string> args = {"-q", "--table"};
      args.insert(args.end(), search.begin(), search.end());
      args.push_back(tree->root());
      const RunResult reference = RunFind(args);
      ASSERT_EQ(reference.exit_code, 0) << reference.err;
      for (const char* threads : {"-j1", ""}) {  // the one-thread walk and the default
        std::vector<std::string> with_threads = args;
        if (*threads) with_threads.insert(with_threads.begin(), threads);
        // The three standard streams are open: 11 leaves the 8 a search needs.
        for (const unsigned long limit : {11ul, 12ul, 16ul, 20ul, 64ul}) {
          for (int run = 0; run < 2; ++run) {
            const RunResult r = RunFindLimited(with_threads, ChildLimits{limit, 0});
            SCOPED_TRACE(std::string(threads) + " " + search[1] + " under " +
                         std::to_string(limit) + " handles, " + tree->root());
            EXPECT_EQ(r.exit_code, 0) << r.err;
            EXPECT_TRUE(r.out == reference.out) << "rows differ from the unlimited run";
          }
        }
        for (const unsigned long limit : {10ul, 5ul}) {
          const RunResult r = RunFindLimited(with_threads, ChildLimits{limit, 0});
          EXPECT_EQ(r.exit_code, 2);
          EXPECT_EQ(r.out, "");
          EXPECT_EQ(r.err, "krevona-find: Too few file handles to search: " +
                               std::to_string(limit - 3) + " of the " + std::to_string(limit) +
                               " this process may open (ulimit -n) are free, a search needs 8\n");
        }
      }
    }
  }
}

// The least address space in which krevona-find starts at all (it maps its libraries).
unsigned long LeastSpaceToStart() {
  unsigned long low = 1ul << 20;   // too small for any program
  unsigned long high = 1ul << 30;  // enough
  while (high - low > (1ul << 18)) {
    const unsigned long mid = low + (high - low) / 2;
    (RunFindLimited({"--version"}, ChildLimits{0, mid}).exit_code == 0 ? high : low) = mid;
  }
  return high;
}

TEST(AddressSpace, RunningOutEndsTheRunWithAMessageWhereverItHappens) {
  FixtureTree t;
  // Many rows with long names, so that the walk, the rows and their sort all take memory.
  const std::string long_name(120, 'n');
  for (int i = 0; i < 30; ++i) {
    for (int k = 0; k < 40; ++k) {
      t.File("d" + std::to_string(i) + "/" + long_name + std::to_string(k) + ".txt",
             k % 3 ? "text" : "a needle");
    }
  }
  const unsigned long start = LeastSpaceToStart();
  const std::vector<std::vector<std::string>> searches = {
      {"-j1", "-n", ".txt", "--sort", "name"},
      {"-j8", "-n", ".txt", "--sort", "path"},
      {"-j1", "-c", "needle"},
      {"-j8", "-c", "needle"},
  };
  std::vector<unsigned long> enough;  // the space each search completed in
  for (std::vector<std::string> args : searches) {
    args.insert(args.begin(), "-q");
    args.push_back(t.root());
    const RunResult full = RunFind(args);
    ASSERT_EQ(full.exit_code, 0) << full.err;
    // From the least space to start in, up by 512 KiB until the run completes: each run
    // gives every row, or ends with exit code 2 and a message.
    int ended_short = 0;
    unsigned long space = start;
    for (; space < start + (256ul << 20); space += 1ul << 19) {
      const RunResult r = RunFindLimited(args, ChildLimits{0, space});
      SCOPED_TRACE(args[1] + " " + args[3] + " in " + std::to_string(space >> 10) + " KiB");
      if (r.exit_code == 0) {
        EXPECT_TRUE(r.out == full.out) << "rows differ from the unlimited run";
        break;
      }
      ASSERT_EQ(r.exit_code, 2) << r.err;
      EXPECT_EQ(r.err.rfind("krevona-find: ", 0), 0u) << r.err;
      ++ended_short;
    }
    EXPECT_GT(ended_short, 0) << "no run was short of memory: the sweep proves nothing";
    enough.push_back(space);
  }
  // Eight workers fit in little more than the one-thread walk needs: they share its heap
  // and take small stacks instead of reserving 72 MB of address space each.
  for (std::size_t k = 1; k < searches.size(); k += 2) {
    EXPECT_LE(enough[k], enough[k - 1] + (16ul << 20)) << searches[k][2] << " " << searches[k][3];
  }
}

}  // namespace
}  // namespace krevona
