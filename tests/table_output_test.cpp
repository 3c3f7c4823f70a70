// SPDX-License-Identifier: MIT
// krevona-find --sort and --output, run as a separate program on small trees.
#include <gtest/gtest.h>
#ifndef _WIN32
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include "tests/fixture_paths.h"
#include "tests/fixture_tree.h"

namespace krevona {
namespace {

using testing::FixtureTree;
using testing::kSep;
using testing::RunFind;

std::string Read(const std::string& path) {
  std::ifstream in(testing::FsPath(path), std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

std::string Doubled(const std::string& text) {
  std::string out;
  for (char c : text) out += c == '\\' ? std::string("\\\\") : std::string(1, c);
  return out;
}

// Fixed separators, collation and time zone, whatever the machine's settings.
class TableOutputTest : public ::testing::Test {
 protected:
  void SetUp() override {
    testing::SetEnv("LC_ALL", "C");
    testing::SetEnv("TZ", "UTC");
    tree.FileOfSize("T/c", 2048);
    tree.FileOfSize("T/sub/~", 999);
    tree.FileOfSize("T/B", 2097152);
    tree.FileOfSize("T/_x", 10240);
    tree.File("T/e", "");
    for (const char* f : {"T/c", "T/sub/~", "T/B", "T/_x", "T/e"}) {
      tree.SetMtime(f, 1709821827);  // 2024-03-07 14:30:27 UTC, shown with :26
    }
  }
  FixtureTree tree;
};

TEST_F(TableOutputTest, SortBySizeAndSaveAsJson) {
  const std::string out = tree.Path("out.json");
  const auto r = RunFind({"-q", "--sort", "size", "-o", out, tree.Path("T")});
  ASSERT_EQ(r.exit_code, 0) << r.err;
  // The Size texts in their text order: "0 B", "10.00 kB", "2.00 kB", "2.00 MB", "999 B".
  const std::string t = tree.Path("T");
  EXPECT_EQ(r.out, t + kSep + "e\n" + t + kSep + "_x\n" + t + kSep + "c\n" + t + kSep + "B\n" + t +
                      kSep + "sub" + kSep + "~\n");
  std::string expected = "{\"files\":[\r\n";
  const std::pair<const char*, const char*> rows[] = {
      {"e", "0"}, {"_x", "10240"}, {"c", "2048"}, {"B", "2097152"}, {"~", "999"}};
  for (const auto& [name, size] : rows) {
    std::string folder = std::string(name) == "~" ? t + kSep + "sub" : t;
    if (kSep == "\\") folder = Doubled(folder);  // JSON's escape
    expected += "{\r\n\"name\":\"" + std::string(name) + "\",\r\n\"path\":\"" + folder +
                "\",\r\n\"size\":\"" + size + "\",\r\n\"date\":\"2024-03-07 14:30:26\"\r\n";
    expected += std::string(name) == "~" ? "}\r\n" : "},\r\n";
  }
  expected += "]}\r\n";
  EXPECT_EQ(Read(out), expected);
}

TEST_F(TableOutputTest, OutputWithoutSortStreamsAndSavesThePathList) {
  const std::string out = tree.Path("list.HTML");  // only ".htm" is HTML
  const auto r = RunFind({"-q", "-o", out, tree.Path("T")});
  ASSERT_EQ(r.exit_code, 0) << r.err;
  std::string crlf;
  for (char c : r.out) crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);
  EXPECT_EQ(Read(out), crlf);
  EXPECT_EQ(std::count(r.out.begin(), r.out.end(), '\n'), 5);
}

TEST_F(TableOutputTest, BadSortValueAndNothingFound) {
  auto r = RunFind({"--sort", "colour", tree.Path("T")});
  EXPECT_EQ(r.exit_code, 2);
  EXPECT_NE(r.err.find("invalid --sort value 'colour'"), std::string::npos) << r.err;
  // A run without hits still saves: the empty form of the format.
  r = RunFind(
      {"-q", "--sort", "name", "-n", "nothing-here", "-o", tree.Path("e.xml"), tree.Path("T")});
  EXPECT_EQ(r.exit_code, 1) << r.err;
  EXPECT_EQ(Read(tree.Path("e.xml")), "<files>\r\n</files>\r\n");
}

// A folder the user may not write to: the save fails with the system's reason and the
// old file stays. Root may write anywhere, so as root the run is made as "nobody".
TEST_F(TableOutputTest, FailedSaveLeavesTheOldFile) {
#ifdef _WIN32
  SKIP_ON_WINDOWS("permission bits and running as \"nobody\"");
#else
  tree.File("ro/out.csv", "old\r\n");
  const std::string target = tree.Path("ro/out.csv");
  const std::string err_file = tree.Path("err.txt");
  chmod(tree.root().c_str(), 0755);
  chmod(tree.Path("ro").c_str(), 0555);
  std::string prefix;
  if (geteuid() == 0) {
    if (std::system("command -v setpriv >/dev/null 2>&1") != 0) GTEST_SKIP() << "no setpriv";
    prefix = "setpriv --reuid=65534 --regid=65534 --clear-groups ";
  }
  const std::string cmd = prefix + "'" KREVONA_FIND_BINARY "' -q -o '" + target + "' '" +
                          tree.Path("T") + "' >/dev/null 2>'" + err_file + "'";
  const int status = std::system(cmd.c_str());
  chmod(tree.Path("ro").c_str(), 0755);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 2);
  EXPECT_EQ(Read(err_file),
            "krevona-find: Unable to create file \"" + target + "\": Permission denied\n");
  EXPECT_EQ(Read(target), "old\r\n");
#endif
}

}  // namespace
}  // namespace krevona
