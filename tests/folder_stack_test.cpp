// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 Krevona File Finder developers
// The walk's folder stack: a bound on open handles that never changes the rows, and
// each folder entered once whichever links lead to it.
#include "search/folder_stack.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "platform/clock.h"
#include "search/search_engine.h"
#include "tests/fixed_clock.h"
#include "tests/fixture_tree.h"

namespace krevona {
namespace {

using testing::FixedClock;
using testing::FixtureTree;

// The system's file system, counting the folder handles alive at once.
struct HandleCount {
  int live = 0;
  int most = 0;
};

class CountedFolder final : public Folder {
 public:
  CountedFolder(std::unique_ptr<Folder> inner, HandleCount& count)
      : inner_(std::move(inner)), count_(count) {
    count_.most = std::max(count_.most, ++count_.live);
  }
  ~CountedFolder() override { --count_.live; }
  bool Next(DirEntry& entry) override { return inner_->Next(entry); }
  bool Stat(std::string_view name, FileInfo& info) override { return inner_->Stat(name, info); }
  Result<std::unique_ptr<Folder>> OpenSub(std::string_view name) override {
    return Wrap(inner_->OpenSub(name), count_);
  }
  Result<std::unique_ptr<FileReader>> OpenFile(std::string_view name) override {
    return inner_->OpenFile(name);
  }
  FolderId Id() const override { return inner_->Id(); }

  static Result<std::unique_ptr<Folder>> Wrap(Result<std::unique_ptr<Folder>> folder,
                                              HandleCount& count) {
    if (!folder.ok()) return folder;
    return std::unique_ptr<Folder>(
        std::make_unique<CountedFolder>(std::move(folder).value(), count));
  }

 private:
  std::unique_ptr<Folder> inner_;
  HandleCount& count_;
};

class CountedFileSystem final : public FileSystem {
 public:
  HandleCount count;
  Result<std::unique_ptr<Folder>> OpenFolder(const std::string& path) override {
    return CountedFolder::Wrap(SystemFileSystem().OpenFolder(path), count);
  }
};

class Collect final : public ResultSink {
 public:
  std::vector<std::string> paths;
  void AddResultRow(const FoundFile& f) override {
    paths.push_back(std::string(f.folder) + testing::kSep + std::string(f.name));
  }
};

struct Walk {
  std::vector<std::string> rows;
  int most_open = 0;
  int open_after = 0;
};

Walk WalkWithBound(const std::string& start, std::size_t max_open) {
  CountedFileSystem fs;
  FixedClock clock;
  RunControl run(clock);
  FixedCriteria criteria;
  Collect sink;
  SearchEngine engine(fs, criteria, sink, run);
  engine.SetMaxOpenFolders(max_open);
  run.Start();
  engine.SearchDir(start, true);
  return {sink.paths, fs.count.most, fs.count.live};
}

// Below the start folder "s": files at every level, before and after the subfolders
// in any listing order, and links to a branch outside "s". The branch is reached by a
// link only, so going back up from it cannot use "..".
void BuildTangledTree(FixtureTree& t) {
  // The branch comes first: a link on Windows is made as a link to a folder only when
  // the folder exists.
  std::string branch = "branch";
  for (int level = 0; level < 12; ++level) {
    t.File(branch + "/b" + std::to_string(level));
    branch += "/e";
  }
  std::string deep = "s/trunk";
  for (int level = 0; level < 30; ++level) {
    t.File(deep + "/a" + std::to_string(level));
    t.File(deep + "/z" + std::to_string(level));
    if (level % 7 == 3) t.Link(deep + "/to-branch" + std::to_string(level), t.Path("branch"));
    deep += "/d";
  }
  t.Link("s/trunk/d/d/back-to-start", t.Path("s"));
  t.Link(deep + "/loop", "..");
  t.File("s/top");
}

TEST(FolderStack, TheBoundOnOpenHandlesNeverChangesTheRows) {
  if (!testing::CanMakeLinks()) GTEST_SKIP() << "symbolic links cannot be made here";
  FixtureTree t;
  BuildTangledTree(t);
  const Walk reference = WalkWithBound(t.Path("s"), 1000);
  ASSERT_EQ(reference.rows.size(), 30u * 2 + 12 + 1);
  EXPECT_GT(reference.most_open, 30);
  for (const std::size_t bound : {3, 4, 7, 16}) {
    const Walk bounded = WalkWithBound(t.Path("s"), bound);
    EXPECT_EQ(bounded.rows, reference.rows) << "bound " << bound;
    EXPECT_LE(bounded.most_open, static_cast<int>(bound)) << "bound " << bound;
    EXPECT_EQ(bounded.open_after, 0);
  }
  // Below the least bound the least is used.
  EXPECT_LE(WalkWithBound(t.Path("s"), 1).most_open, 3);
}

// Without links the way back to a closed folder is its subfolder's "..", on every
// system (on Windows the parent is taken from the path, which the system does not
// resolve in the long-path form).
TEST(FolderStack, ClosedFoldersAreReopenedThroughTheParent) {
  FixtureTree t;
  std::string deep = "s";
  for (int level = 0; level < 30; ++level) {
    t.File(deep + "/a" + std::to_string(level));
    t.Folder(deep + "/d");
    t.File(deep + "/z" + std::to_string(level));
    deep += "/d";
  }
  const Walk reference = WalkWithBound(t.Path("s"), 1000);
  ASSERT_EQ(reference.rows.size(), 60u);
  for (const std::size_t bound : {3, 5}) {
    const Walk bounded = WalkWithBound(t.Path("s"), bound);
    EXPECT_EQ(bounded.rows, reference.rows) << "bound " << bound;
    EXPECT_LE(bounded.most_open, static_cast<int>(bound)) << "bound " << bound;
    EXPECT_EQ(bounded.open_after, 0);
  }
}

TEST(FolderStack, EveryFolderIsEnteredOnce) {
  // A chain of folders that each hold two links to the next: without a record of the
  // folders entered, the last one would be walked 2^20 times.
  if (!testing::CanMakeLinks()) GTEST_SKIP() << "symbolic links cannot be made here";
  FixtureTree t;
  for (int i = 0; i < 20; ++i) {
    const std::string folder = "c" + std::to_string(i);
    t.File(folder + "/file" + std::to_string(i));
    if (i + 1 < 20) {
      t.Link(folder + "/one", "../c" + std::to_string(i + 1));
      t.Link(folder + "/two", t.Path("c" + std::to_string(i + 1)));
    }
  }
  // Links to the start folder, to an ancestor and to the folder itself.
  t.Link("c5/root", t.root());
  t.Link("c7/up", "..");
  t.Link("c9/self", ".");
  for (const std::size_t bound : {3, 16}) {
    const Walk walk = WalkWithBound(t.root(), bound);
    std::multiset<std::string> names;
    for (const std::string& row : walk.rows) {
      names.insert(row.substr(row.rfind(testing::kSep[0]) + 1));
    }
    EXPECT_EQ(walk.rows.size(), 20u);
    for (int i = 0; i < 20; ++i) EXPECT_EQ(names.count("file" + std::to_string(i)), 1u) << i;
  }
}

TEST(FolderStack, EnterRefusesWhatCannotBeListed) {
  FixtureTree t;
  t.Folder("sub");
  t.File("plain");
  FolderStack folders(SystemFileSystem());
  EXPECT_FALSE(folders.Start(t.Path("missing")));
  ASSERT_TRUE(folders.Start(t.root()));
  EXPECT_FALSE(folders.Enter("plain"));
  EXPECT_FALSE(folders.Enter("missing"));
  EXPECT_FALSE(folders.Enter("."));  // the start folder itself
  EXPECT_EQ(folders.path(), t.root());
  ASSERT_TRUE(folders.Enter("sub"));
  EXPECT_EQ(folders.path(), t.Path("sub"));
  EXPECT_FALSE(folders.Enter(".."));
  folders.Leave();
  EXPECT_EQ(folders.path(), t.root());
  EXPECT_FALSE(folders.Enter("sub"));  // entered once already in this walk
}

// A folder that cannot be listed is a failure with the system's reason and the path as
// given, never one that ends the run.
TEST(FolderStack, OpenFailuresCarryTheReasonAndThePath) {
  FixtureTree t;
  t.Folder("sub");
  t.File("plain");
  auto top = SystemFileSystem().OpenFolder(t.root());
  ASSERT_TRUE(top.ok());
  struct Case {
    const char* what;
    Result<std::unique_ptr<Folder>> opened;
    std::string path;
    testing::Failure reason;
  };
  Case cases[] = {
      {"missing folder", SystemFileSystem().OpenFolder(t.Path("missing")), t.Path("missing"),
       testing::Failure::kNoSuchFolder},
      {"file as folder", SystemFileSystem().OpenFolder(t.Path("plain")), t.Path("plain"),
       testing::Failure::kNotAFolder},
      {"missing subfolder", (*top)->OpenSub("missing"), "missing", testing::Failure::kNoSuchFolder},
      {"file as subfolder", (*top)->OpenSub("plain"), "plain", testing::Failure::kNotAFolder},
  };
  for (const Case& c : cases) {
    ASSERT_FALSE(c.opened.ok()) << c.what;
    EXPECT_EQ(c.opened.message(), testing::SystemReason(c.reason)) << c.what;
    EXPECT_EQ(c.opened.status().path(), c.path) << c.what;
    EXPECT_FALSE(c.opened.status().resource_exhausted()) << c.what;
  }
  EXPECT_TRUE((*top)->OpenSub("sub").ok());
}

}  // namespace
}  // namespace krevona

namespace krevona {
namespace {

// Walks the tree under start with Next, Enter and Leave, peeking `peek` entries ahead
// before every other Next (none when 0); every peek must list the entries Next then gives.
std::vector<std::string> WalkPeeking(const std::string& start, std::size_t max_open,
                                     std::size_t peek) {
  FolderStack folders(SystemFileSystem(), max_open);
  std::vector<std::string> seen;
  if (!folders.Start(start)) return seen;
  std::vector<std::string> promised;  // what the last peek listed, still to come
  DirEntry entry;
  bool odd = false;
  while (!folders.empty()) {
    if (peek > 0 && (odd = !odd) && promised.empty()) {
      std::vector<DirEntry> ahead(peek);
      const std::size_t n = folders.Peek(peek, ahead.data());
      for (std::size_t k = 0; k < n; ++k) promised.emplace_back(ahead[k].name);
    }
    if (!folders.Next(entry)) {
      EXPECT_TRUE(promised.empty()) << folders.path();
      promised.clear();
      folders.Leave();
      continue;
    }
    const std::string name(entry.name);
    if (!promised.empty()) {
      EXPECT_EQ(name, promised.front()) << folders.path();
      promised.erase(promised.begin());
    }
    if (IsDotOrDotDot(name)) continue;
    std::string path = folders.path();
    path += testing::kSep;
    path += name;
    seen.push_back(std::move(path));
    if (entry.kind == EntryKind::kFolder) {
      // Entering leaves the peeked entries of this folder for when the walk comes back.
      if (folders.Enter(name)) promised.clear();
    }
  }
  return seen;
}

// Entries read ahead come in the listing's order, also from folders whose handle was
// closed while the walk was deeper down (the bound of 3 closes all but the deepest).
TEST(FolderStack, PeekedEntriesAreTheOnesNextGives) {
  FixtureTree t;
  std::string deep = "s";
  for (int level = 0; level < 8; ++level) {
    for (int k = 0; k < 5; ++k) t.File(deep + "/f" + std::to_string(k));
    deep += "/d";
  }
  const std::vector<std::string> reference = WalkPeeking(t.Path("s"), 1000, 0);
  ASSERT_EQ(reference.size(), 8u * 5 + 7);
  for (const std::size_t max_open : {3, 1000}) {
    for (const std::size_t peek : {1, 3, 100}) {
      EXPECT_EQ(WalkPeeking(t.Path("s"), max_open, peek), reference)
          << "bound " << max_open << ", peek " << peek;
    }
  }
}

}  // namespace
}  // namespace krevona
