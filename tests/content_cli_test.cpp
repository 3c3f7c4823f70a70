// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 Krevona File Finder developers
// The content options of krevona-find, end to end on a small tree.
#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>

#include "tests/fixture_tree.h"

namespace krevona {
namespace {

using namespace std::string_literals;
using testing::FixtureTree;
using testing::RunFind;

// The printed paths relative to the root, sorted (the listing order is the file system's).
std::vector<std::string> Hits(const std::string& out, const FixtureTree& tree) {
  std::vector<std::string> hits;
  std::istringstream in(out);
  for (std::string line; std::getline(in, line);) {
    std::string hit = line.substr(tree.root().size() + 1);
    std::replace(hit.begin(), hit.end(), testing::kSep[0], '/');
    hits.push_back(hit);
  }
  std::sort(hits.begin(), hits.end());
  return hits;
}

class ContentCli : public ::testing::Test {
 protected:
  void SetUp() override {
    tree.File("utf8.txt",
              "say Stra\xC3\x9F"
              "e here");
    tree.File("upper.txt", "STRASSE");
    tree.File("le.txt", "S\0t\0r\0a\0\xDF\0e\0"s);
    tree.File("be.txt", "\0s\0t\0r\0a\0\xDF\0e"s);
    tree.File("cp1252.txt",
              "stra\xDF"
              "e \x80");
    tree.File("sub/bytes.bin", "\x00\xDE\xAD\xBE\xEF"s);
    tree.File("empty.txt", "");
#ifndef _WIN32
    tree.Fifo("pipe");  // never opened by a content test
#endif
  }
  std::vector<std::string> Run(std::vector<std::string> args, int expected_exit = 0,
                               const std::vector<std::string>& env = {}) {
    args.insert(args.begin(), "-q");
    args.push_back(tree.root());
    const auto r = RunFind(args, env);
    EXPECT_EQ(r.exit_code, expected_exit) << r.err;
    return Hits(r.out, tree);
  }
  FixtureTree tree;
};

using Names = std::vector<std::string>;

TEST_F(ContentCli, EachModeFindsItsEncodings) {
  EXPECT_EQ(Run({"-c",
                 "Stra\xC3\x9F"
                 "e",
                 "--unicode"}),
            (Names{"le.txt", "utf8.txt"}));
  EXPECT_EQ(Run({"-c",
                 "STRA\xC3\x9F"
                 "E",
                 "--unicode", "--ignore-case"}),
            (Names{"be.txt", "le.txt", "upper.txt", "utf8.txt"}));
  EXPECT_EQ(Run({"-c",
                 "Stra\xC3\x9F"
                 "e",
                 "-i"}),
            (Names{"cp1252.txt", "upper.txt"}));
  EXPECT_EQ(Run({"--content", "\xE2\x82\xAC"}), (Names{"cp1252.txt"}));  // € is 80 in 1252
  EXPECT_EQ(Run({"-c", "\xE2\x82\xAC"}, 1, {"KREVONA_CODEPAGE=1251"}), Names{});  // 88 there
  EXPECT_EQ(Run({"-c", "\xE2\x82\xAC", "--codepage", "1251"}, 1), Names{});
  for (const char* composing : {"1255", "1258"}) {  // pages whose converters hold letters back
    EXPECT_EQ(Run({"-c", "st", "--codepage", composing}), Names{"cp1252.txt"}) << composing;
  }
  EXPECT_EQ(Run({"-c", "DE-AD:be ef", "--hex", "--unicode"}), (Names{"sub/bytes.bin"}));
  EXPECT_EQ(Run({"-c", "0xDEAD", "--hex"}, 1), Names{});  // the 0 of 0x is a digit: 0D EA
  EXPECT_EQ(Run({"-c", "nowhere"}, 1), Names{});
}

TEST_F(ContentCli, AnEmptyOrIncompleteTextIsANameOnlyRun) {
  Names everything{"be.txt", "cp1252.txt",    "empty.txt", "le.txt",
                   "pipe",   "sub/bytes.bin", "upper.txt", "utf8.txt"};
#ifdef _WIN32
  everything.erase(std::find(everything.begin(), everything.end(), "pipe"));
#endif
  EXPECT_EQ(Run({"-c", "A", "--hex"}), everything);
  EXPECT_EQ(Run({"-c", "", "-i", "--unicode"}), everything);
}

TEST_F(ContentCli, UnknownCodePageIsRefusedAtStart) {
  for (const auto& env :
       {std::vector<std::string>{}, std::vector<std::string>{"KREVONA_CODEPAGE=12x"}}) {
    const auto r = env.empty() ? RunFind({"--codepage", "12x", tree.root()})
                               : RunFind({"-c", "abc", tree.root()}, env);
    EXPECT_EQ(r.exit_code, 2);
    EXPECT_NE(r.err.find("unknown code page \"12x\""), std::string::npos) << r.err;
    EXPECT_EQ(r.out, "");
  }
}

}  // namespace
}  // namespace krevona
