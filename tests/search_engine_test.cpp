// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 Krevona File Finder developers
#include "search/search_engine.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "results/result_table.h"
#include "tests/fixed_clock.h"
#include "tests/fixture_tree.h"
#include "tests/run_recorders.h"

namespace krevona {
namespace {

using testing::FixedClock;
using testing::FixtureTree;
using testing::PumpFn;

// Collects "folder/name" of every row, in the order appended.
class Collect final : public ResultSink {
 public:
  std::vector<std::string> paths;
  std::vector<int64_t> sizes;
  void AddResultRow(const FoundFile& f) override {
    paths.push_back(std::string(f.folder) + testing::kSep + std::string(f.name));
    sizes.push_back(f.size);
  }
};

struct Walker {
  FixedClock clock{1000};
  RunControl run{clock};
  FixedCriteria criteria;
  Collect sink;
  PumpFn hooks;

  std::vector<std::string> Walk(const std::string& start, bool subdirs = true) {
    SearchEngine engine(SystemFileSystem(), criteria, sink, run, &hooks);
    run.Start();
    engine.SearchDir(start, subdirs);
    return sink.paths;
  }
};

// The walk lists in the file system's order, so expectations are built from readdir.
std::vector<std::string> Sorted(std::vector<std::string> v) {
  std::sort(v.begin(), v.end());
  return v;
}

// The order the walk must give: the file system's listing order at every level, each
// subfolder's files at the place of the subfolder's entry.
void PreOrder(const std::string& folder, std::vector<std::string>& out) {
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    if (entry.is_directory()) {
      PreOrder(entry.path().string(), out);
    } else {
      out.push_back(entry.path().string());
    }
  }
}

TEST(SearchEngine, WalksDepthFirstPreOrder) {
  FixtureTree t;
  for (const char* f : {"a.txt", "sub/b.txt", "sub/deeper/c.txt", "sub/d.txt", "z.txt", ".hidden",
                        "other/e", "other/f"}) {
    t.File(f);
  }
  std::vector<std::string> expected;
  PreOrder(t.root(), expected);
  ASSERT_EQ(expected.size(), 8u);
  Walker r;
  EXPECT_EQ(r.Walk(t.root()), expected);

  Walker flat;
  EXPECT_EQ(Sorted(flat.Walk(t.root(), false)),
            Sorted({t.Path("a.txt"), t.Path("z.txt"), t.Path(".hidden")}));
}

TEST(SearchEngine, AppliesNameSizeAndExclusionInOrder) {
  FixtureTree t;
  t.FileOfSize("report.TXT", 10);
  t.FileOfSize("Report_2.doc", 5);
  t.FileOfSize("report.tmp", 10);
  t.FileOfSize("other.txt", 10);
  Walker r;
  r.criteria.name = "REPORT";
  r.criteria.exclude = ".TMP";
  r.criteria.min_size = "10";
  r.criteria.max_size = "10";
  EXPECT_EQ(r.Walk(t.root()), std::vector<std::string>{t.Path("report.TXT")});

  // A bad maximum is only read by files that passed the minimum.
  Walker bad;
  bad.criteria.min_size = "100";
  bad.criteria.max_size = "2147483648";
  EXPECT_TRUE(bad.Walk(t.root()).empty());
  bad.criteria.min_size = "";
  EXPECT_THROW(bad.Walk(t.root()), std::runtime_error);
}

TEST(SearchEngine, RunEndingErrorsKeepTheRowsSoFar) {
  FixtureTree t;
  t.File("one.txt");
  t.File("two.txt");
  t.File("three.txt");
  Walker r;
  r.hooks.fn = [&](const WalkProgress& p) {
    if (p.hits == 1) r.criteria.name = "[ab";  // the field changes during the run
  };
  try {
    r.Walk(t.root());
    FAIL() << "expected the mask error";
  } catch (const MaskError& e) {
    EXPECT_STREQ(e.what(), "The char set in mask \"*[ab*\" is not valid!");
  }
  EXPECT_EQ(r.sink.paths.size(), 1u);

  // In an empty tree no file reaches the mask, so no error.
  FixtureTree empty;
  Walker quiet;
  quiet.criteria.name = "[ab";
  EXPECT_NO_THROW(quiet.Walk(empty.root()));
}

TEST(SearchEngine, StopEndsTheWalkAndKeepsTheRows) {
  FixtureTree t;
  for (int i = 0; i < 50; ++i) t.File("d" + std::to_string(i % 5) + "/f" + std::to_string(i));
  Walker r;
  int pumps = 0;
  r.hooks.fn = [&](const WalkProgress& p) {
    ++pumps;
    if (p.hits == 7) r.run.Stop();
  };
  r.Walk(t.root());
  EXPECT_EQ(r.sink.paths.size(), 7u);
  EXPECT_GT(pumps, 7);
}

TEST(SearchEngine, LinkLoopsEndAndFifosAreFiles) {
  SKIP_ON_WINDOWS("FIFOs and symbolic links made without privileges");
  FixtureTree t;
  t.File("a/file.txt");
  t.Link("a/back", "..");         // loops to the start folder
  t.Link("a/self", ".");          // loops to itself
  t.Link("linked", "a");          // the same folder: walked under the name met first
  t.Link("dangling", "nowhere");  // a dangling link is a file
  t.Fifo("pipe");
  std::string first_name;
  for (const auto& entry : std::filesystem::directory_iterator(t.root())) {
    const std::string name = entry.path().filename().string();
    if (name == "a" || name == "linked") {
      first_name = name;
      break;
    }
  }
  Walker r;
  EXPECT_EQ(Sorted(r.Walk(t.root())),
            Sorted({t.Path(first_name + "/file.txt"), t.Path("dangling"), t.Path("pipe")}));
}

TEST(SearchEngine, StartFolderForms) {
  EXPECT_EQ(StartFolderFromField("/tmp/x/"), "/tmp/x");
  EXPECT_EQ(StartFolderFromField("/tmp/x//"), "/tmp/x/");
  EXPECT_EQ(StartFolderFromField("/"), "");
  EXPECT_EQ(StartFolderFromField(""), "");
#ifdef _WIN32
  EXPECT_EQ(StartFolderFromField("C:\\"), "C:");            // the root of C:, listed as "C:\*"
  EXPECT_EQ(StartFolderFromField("C:\\x\\\\"), "C:\\x\\");  // only one is removed
  EXPECT_EQ(StartFolderFromField("C:/x/"), "C:/x");
#else
  EXPECT_EQ(StartFolderFromField("a\\"), "a\\");  // '\' is a name character here
#endif

  FixtureTree t;
  t.File("x.txt");
  Walker r;
  EXPECT_EQ(r.Walk(StartFolderFromField(t.root() + "/")),
            std::vector<std::string>{t.Path("x.txt")});
  Walker missing;
  EXPECT_TRUE(missing.Walk(t.Path("no-such-folder")).empty());
}

TEST(SearchEngine, RootFilesHaveAnEmptyFolder) {
  Walker r;
  r.criteria.name = "no file has this name 7f3a";
  SearchEngine engine(SystemFileSystem(), r.criteria, r.sink, r.run);
  r.run.Start();
  // Walking the whole root is too slow for a test; stop at the first entry.
  PumpFn stop;
  stop.fn = [&](const WalkProgress& p) {
    EXPECT_EQ(*p.current_folder, "");
    r.run.Stop();
  };
  SearchEngine stopping(SystemFileSystem(), r.criteria, r.sink, r.run, &stop);
  stopping.SearchDir("", true);
  EXPECT_EQ(stopping.progress().folders, 1);
}

TEST(ResultTable, StatesAndCells) {
  ResultTable table({',', '.'});
  EXPECT_EQ(table.RowCount(), 0);
  table.AddResultRow({"a;b.txt", "/x;y", 1536, {2024, 1, 2, 14, 30, 27}});
  EXPECT_EQ(table.RowCount(), 1);
  table.AddResultRow({"c", "/x;y", 1048576, {2024, 1, 2, 3, 4, 5}});
  EXPECT_EQ(table.RowCount(), 2);
  EXPECT_EQ(table.Text(0, 0), "a;b.txt");
  EXPECT_EQ(table.Text(0, 1), "/x;y");
  EXPECT_EQ(table.Text(0, 2), "1,50 kB");
  EXPECT_EQ(table.Text(0, 3), "2024-01-02 14.30.26");
  EXPECT_EQ(table.Row(1).size, 1048576);
  table.Reset();
  EXPECT_EQ(table.RowCount(), 0);
  EXPECT_EQ(table.FoundCount(), 0);
}

}  // namespace
}  // namespace krevona
