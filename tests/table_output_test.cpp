// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 Krevona File Finder developers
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
#include <vector>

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

// A folder the user may not write to: the save fails with the system's reason before
// the walk and the old file stays. Root may write anywhere, so as root the run is made
// as "nobody".
TEST_F(TableOutputTest, FailedSaveLeavesTheOldFile) {
#ifdef _WIN32
  SKIP_ON_WINDOWS("permission bits and running as \"nobody\"");
#else
  tree.File("ro/out.csv", "old\r\n");
  const std::string target = tree.Path("ro/out.csv");
  chmod(tree.root().c_str(), 0755);
  chmod(tree.Path("ro").c_str(), 0555);
  const std::vector<std::string> args = {"-q", "-o", target, tree.Path("T")};
  testing::RunResult r;
  if (geteuid() == 0) {
    ASSERT_TRUE(testing::CanRunAsUser("nobody")) << "runuser or the user nobody is missing";
    r = testing::RunFindAsUser("nobody", args);
  } else {
    r = RunFind(args);
  }
  chmod(tree.Path("ro").c_str(), 0755);
  EXPECT_EQ(r.exit_code, 2);
  EXPECT_EQ(r.err, "krevona-find: Unable to create file \"" + target + "\": Permission denied\n");
  EXPECT_EQ(r.out, "");
  EXPECT_EQ(Read(target), "old\r\n");
#endif
}

// A run that ends in an error (a file the content test cannot open) prints, sorted, the
// rows found before it, then the error; the output file is not written. Which rows
// come before the error depends on the listing order, which a run without --sort
// shows: its streamed rows are the same set.
TEST_F(TableOutputTest, RunEndingInAnErrorPrintsTheSortedRowsAndKeepsTheOutputFile) {
  SKIP_ON_WINDOWS("a file made unreadable by its permission bits");
#ifndef _WIN32
  const bool as_nobody = geteuid() == 0;
  if (as_nobody) {
    ASSERT_TRUE(testing::CanRunAsUser("nobody"));
  }
  tree.File("H/locked-hi", "hi");
  chmod(tree.Path("H/locked-hi").c_str(), 0);
  tree.File("o/out.csv", "old\r\n");
  chmod(tree.root().c_str(), 0755);
  if (as_nobody) {
    ASSERT_EQ(chown(tree.Path("o").c_str(), 65534, 65534), 0);
    ASSERT_EQ(chown(tree.Path("o/out.csv").c_str(), 65534, 65534), 0);
  }
  auto run = [&](std::vector<std::string> args) {
    args.insert(args.end(), {"-q", "-c", "hi", "-n", "hi", tree.Path("H")});
    return as_nobody ? testing::RunFindAsUser("nobody", args) : RunFind(args);
  };
  const std::string error =
      "krevona-find: Unable to open file \"" + tree.Path("H/locked-hi") + "\": Permission denied\n";
  // Files are added until the walk meets some before the locked one.
  testing::RunResult streamed;
  for (int round = 0; round < 8 && streamed.out.empty(); ++round) {
    for (int i = 0; i < 6; ++i) tree.File("H/hi" + std::to_string(round * 6 + i), "hi");
    streamed = run({});
  }
  ASSERT_EQ(streamed.exit_code, 2);
  ASSERT_EQ(streamed.err, error);
  ASSERT_NE(streamed.out, "");

  for (const std::vector<std::string>& extra :
       {std::vector<std::string>{"--sort", "name", "-o", tree.Path("o/out.csv")},
        std::vector<std::string>{"--sort", "name", "--table"}}) {
    SCOPED_TRACE(extra.back());
    const testing::RunResult sorted = run(extra);
    EXPECT_EQ(sorted.exit_code, 2);
    EXPECT_EQ(sorted.err, error);
    std::vector<std::string> expected;
    std::vector<std::string> got;
    std::istringstream a(streamed.out);
    std::istringstream b(sorted.out);
    for (std::string line; std::getline(a, line);) expected.push_back(line);
    for (std::string line; std::getline(b, line);) {
      got.push_back(extra.back() == "--table" ? tree.Path("H/" + line.substr(0, line.find('\t')))
                                              : line);
    }
    std::vector<std::string> by_name = got;
    std::sort(by_name.begin(), by_name.end());  // "hi<digits>" names in one folder
    EXPECT_EQ(got, by_name);
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(got, expected);
  }
  EXPECT_EQ(Read(tree.Path("o/out.csv")), "old\r\n");
#endif
}

}  // namespace
}  // namespace krevona
