// SPDX-License-Identifier: MIT
// Saving through the system's file writer: the target is replaced whole or not at all.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <algorithm>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "export/exporters.h"
#include "platform/file_writer.h"
#include "results/result_table.h"
#include "tests/fixture_tree.h"

namespace krevona {
namespace {

namespace fs = std::filesystem;

std::string Read(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

std::vector<std::string> Names(const std::string& folder) {
  std::vector<std::string> names;
  for (const auto& e : fs::directory_iterator(folder)) names.push_back(e.path().filename());
  std::sort(names.begin(), names.end());
  return names;
}

// The message a failed save ends with ("" when it succeeded).
std::string SaveError(const ResultTable& t, const std::string& path) {
  return SaveResults(t, path, SystemFileWriter()).message();
}

class SaveResultsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    for (int i = 0; i < 50; ++i) table.AddResultRow({"file" + std::to_string(i), "/d", i, {}});
    tree.File("out.csv", "old content\r\n");
  }
  ResultTable table;
  testing::FixtureTree tree;
};

TEST_F(SaveResultsTest, ReplacesTheTargetAndKeepsItsPermissions) {
  chmod(tree.Path("out.csv").c_str(), 0640);
  ASSERT_EQ(SaveError(table, tree.Path("out.csv")), "");
  EXPECT_EQ(Read(tree.Path("out.csv")), CsvText(table));
  struct stat st;
  ASSERT_EQ(stat(tree.Path("out.csv").c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0640u);
  EXPECT_EQ(Names(tree.root()), (std::vector<std::string>{"out.csv"}));  // no temporary left

  // Through a symbolic link the file it points to is replaced; the link stays.
  tree.Link("link.json", "out.csv");
  ASSERT_EQ(SaveError(table, tree.Path("link.json")), "");
  EXPECT_TRUE(fs::is_symlink(tree.Path("link.json")));
  EXPECT_EQ(Read(tree.Path("out.csv")), JsonText(table));
}

TEST_F(SaveResultsTest, FailuresNameThePathAndLeaveTheOldFile) {
  tree.File("dir.csv/keep", "x");  // a folder cannot be replaced by the file
  EXPECT_EQ(SaveError(table, tree.Path("dir.csv")),
            "Unable to create file \"" + tree.Path("dir.csv") + "\": Is a directory");
  EXPECT_EQ(Read(tree.Path("dir.csv/keep")), "x");
  EXPECT_EQ(
      SaveError(table, tree.Path("missing/out.csv")),
      "Unable to create file \"" + tree.Path("missing/out.csv") + "\": No such file or directory");
  EXPECT_EQ(Names(tree.root()), (std::vector<std::string>{"dir.csv", "out.csv"}));
  EXPECT_EQ(Read(tree.Path("out.csv")), "old content\r\n");
}

// A write that fails part way (here: a file-size limit, which acts like a full disk for
// this process) ends the save with "Stream write error" and leaves the old file whole.
TEST_F(SaveResultsTest, WriteFailurePartWayLeavesTheOldFile) {
  rlimit old_limit;
  ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &old_limit), 0);
  auto old_handler = std::signal(SIGXFSZ, SIG_IGN);
  rlimit small = old_limit;
  small.rlim_cur = 100;
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
  const std::string error = SaveError(table, tree.Path("out.csv"));
  setrlimit(RLIMIT_FSIZE, &old_limit);
  std::signal(SIGXFSZ, old_handler);

  EXPECT_EQ(error, "Stream write error");
  EXPECT_EQ(Read(tree.Path("out.csv")), "old content\r\n");
  EXPECT_EQ(Names(tree.root()), (std::vector<std::string>{"out.csv"}));
}

}  // namespace
}  // namespace krevona
