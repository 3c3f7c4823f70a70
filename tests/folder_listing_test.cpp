// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 Krevona File Finder developers
// A folder's listing as the system gives it: every entry once, however many reads of
// the folder it takes, while other folders are listed on other threads.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <thread>
#include <vector>

#include "platform/file_system.h"
#include "tests/fixture_tree.h"

namespace krevona {
namespace {

using testing::FixtureTree;

// The names a folder lists, "." and ".." left out, sorted; "!" when it cannot be opened.
std::vector<std::string> Listed(const std::string& path) {
  Result<std::unique_ptr<Folder>> opened = SystemFileSystem().OpenFolder(path);
  if (!opened.ok()) return {"!"};
  Folder& folder = **opened;
  std::vector<std::string> names;
  DirEntry entry;
  while (folder.Next(entry)) {
    if (entry.name != "." && entry.name != "..") names.emplace_back(entry.name);
  }
  // The end stays the end.
  if (folder.Next(entry)) names.emplace_back("(an entry after the end)");
  std::sort(names.begin(), names.end());
  return names;
}

// Folders whose listings take several reads of the folder (some 1,000 long names each)
// and one with a single name, listed many times over on four threads at once, each
// thread taking them in its own order, so that a buffer a listing reads into goes from
// folder to folder and from thread to thread.
TEST(FolderListing, EveryEntryOnceWhileOtherFoldersAreListedOnOtherThreads) {
  FixtureTree tree;
  const std::vector<int> counts = {1000, 1100, 1};
  std::vector<std::vector<std::string>> expected(counts.size());
  for (std::size_t f = 0; f < counts.size(); ++f) {
    for (int i = 0; i < counts[f]; ++i) {
      std::string name = std::to_string(i) + "-" + std::string(60, static_cast<char>('a' + f));
      tree.File("f" + std::to_string(f) + "/" + name);
      expected[f].push_back(std::move(name));
    }
    std::sort(expected[f].begin(), expected[f].end());
  }

  constexpr int kThreads = 4;
  constexpr int kRounds = 6;
  std::vector<std::vector<std::string>> failures(kThreads);
  std::vector<std::thread> threads;
  threads.reserve(kThreads);
  for (int t = 0; t < kThreads; ++t) {
    threads.emplace_back([&, t] {
      for (int round = 0; round < kRounds; ++round) {
        for (std::size_t k = 0; k < counts.size(); ++k) {
          const std::size_t f = (k + static_cast<std::size_t>(t + round)) % counts.size();
          if (Listed(tree.Path("f" + std::to_string(f))) != expected[f]) {
            failures[t].push_back("thread " + std::to_string(t) + ", round " +
                                  std::to_string(round) + ", folder f" + std::to_string(f));
          }
        }
      }
    });
  }
  for (std::thread& t : threads) t.join();
  for (const std::vector<std::string>& seen : failures) {
    for (const std::string& where : seen) ADD_FAILURE() << where;
  }
}

}  // namespace
}  // namespace krevona
