// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 Krevona File Finder developers
// The content options of krevona-find, end to end on a small tree.
#include <gtest/gtest.h>

#ifdef _WIN32
#include <windows.h>
#else
#include <sys/stat.h>
#include <unistd.h>
#endif

#include <algorithm>
#include <fstream>
#include <sstream>

#ifdef _WIN32
#include "platform/win32/system_error.h"
#include "platform/win32/wide_text.h"
#endif
#include "tests/fixture_paths.h"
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

// Files of a tree that krevona-find cannot open for their content while this lives. On
// Linux their permission bits are cleared, and since root reads them all the same, the
// runs are then made as "nobody"; on Windows this process holds them open without
// sharing, as another program may.
class Unreadable {
 public:
  Unreadable(const FixtureTree& tree, const std::vector<std::string>& files) {
    for (const std::string& f : files) {
#ifdef _WIN32
      held_.push_back(CreateFileW(win32::WideFromUtf8(tree.Path(f)).c_str(), GENERIC_READ, 0,
                                  nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
#else
      chmod(tree.Path(f).c_str(), 0);
#endif
    }
#ifndef _WIN32
    chmod(tree.root().c_str(), 0755);
#endif
  }
#ifdef _WIN32
  ~Unreadable() {
    for (HANDLE h : held_) CloseHandle(h);
  }
#endif
  Unreadable(const Unreadable&) = delete;
  Unreadable& operator=(const Unreadable&) = delete;

  // Whether runs need another user; false on Windows.
  static bool AsNobody() {
#ifdef _WIN32
    return false;
#else
    return geteuid() == 0;
#endif
  }
  // A file or folder where the runs may write.
  static void Writable(const std::string& path) {
#ifndef _WIN32
    if (AsNobody()) {
      EXPECT_EQ(chown(path.c_str(), 65534, 65534), 0);
    }
#else
    static_cast<void>(path);
#endif
  }
  static testing::RunResult Run(const std::vector<std::string>& args) {
    return AsNobody() ? testing::RunFindAsUser("nobody", args) : RunFind(args);
  }
  // The system's text for a file that cannot be opened this way.
  static std::string Reason() {
#ifdef _WIN32
    return win32::SystemErrorText(ERROR_SHARING_VIOLATION);
#else
    return "Permission denied";
#endif
  }

 private:
#ifdef _WIN32
  std::vector<HANDLE> held_;
#endif
};

std::string ReadFile(const std::string& path) {
  std::ifstream in(testing::FsPath(path), std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// --keep-going: a file whose content cannot be read is a line "krevona-find: PATH: REASON"
// on standard error and the run goes on; every other hit is printed and saved (the run
// ended normally), and the exit status is 2. The one-thread walk and the parallel search
// print and report the same, in the same order. Without the option the first such file
// ends the run and nothing is saved; an error in the fields ends it at once either way.
TEST(ContentCliKeepGoing, ReportsUnreadableFilesAndGoesOn) {
  if (Unreadable::AsNobody() && !testing::CanRunAsUser("nobody")) {
    GTEST_SKIP() << "running as root, and runuser or the user nobody is missing";
  }
  FixtureTree t;
  for (int i = 0; i < 12; ++i) {
    t.File("T/d" + std::to_string(i % 3) + "/hi" + std::to_string(i), "say hi");
  }
  t.File("T/d1/locked-a", "hi");
  t.File("T/d2/sub/locked-b", "hi");
  t.File("T/no", "absent");
  t.File("o/found.txt", "old\r\n");
  const Unreadable locked(t, {"T/d1/locked-a", "T/d2/sub/locked-b"});
  Unreadable::Writable(t.Path("o"));
  Unreadable::Writable(t.Path("o/found.txt"));
  const std::string target = t.Path("o/found.txt");
  const std::vector<std::string> search = {"-q", "-c", "hi", "-o", target, t.Path("T")};
  auto run = [&](std::vector<std::string> args) {
    args.insert(args.end(), search.begin(), search.end());
    return Unreadable::Run(args);
  };

  const auto one = run({"--keep-going", "-j", "1"});
  EXPECT_EQ(one.exit_code, 2);
  std::vector<std::string> reported;
  std::istringstream lines(one.err);
  for (std::string line; std::getline(lines, line);) reported.push_back(line);
  std::sort(reported.begin(), reported.end());
  const std::string reason = ": " + Unreadable::Reason();
  EXPECT_EQ(reported, (std::vector<std::string>{
                          "krevona-find: " + t.Path("T/d1/locked-a") + reason,
                          "krevona-find: " + t.Path("T/d2/sub/locked-b") + reason,
                      }));
  std::vector<std::string> hits;
  hits.reserve(12);
  for (int i = 0; i < 12; ++i) {
    hits.push_back("T/d" + std::to_string(i % 3) + "/hi" + std::to_string(i));
  }
  std::sort(hits.begin(), hits.end());
  EXPECT_EQ(Hits(one.out, t), hits);
  // The saved path list holds the printed rows, in their order.
  const std::string saved_by_one = ReadFile(target);
  std::string saved = saved_by_one;
  saved.erase(std::remove(saved.begin(), saved.end(), '\r'), saved.end());
  EXPECT_EQ(saved, one.out);

  for (const char* threads : {"2", "6"}) {
    t.File("o/found.txt", "old\r\n");
    Unreadable::Writable(t.Path("o/found.txt"));
    const auto many = run({"--keep-going", "-j", threads});
    EXPECT_EQ(many.exit_code, 2) << threads;
    EXPECT_EQ(many.out, one.out) << threads;
    EXPECT_EQ(many.err, one.err) << threads;
    EXPECT_EQ(ReadFile(target), saved_by_one) << threads;
  }

  struct Ending {
    std::vector<std::string> args;
    std::string err;  // how standard error starts
  } const endings[] = {
      {{}, "krevona-find: Unable to open file \""},
      {{"--keep-going", "-n", "[ab"},
       "krevona-find: The char set in mask \"*[ab*\" is not valid!\n"},
      {{"--keep-going", "--max-size", "2147483648"},
       "krevona-find: \"2147483648\" is an invalid integer\n"},
      {{"--keep-going", "--codepage", "12x"}, "krevona-find: unknown code page \"12x\""},
  };
  for (const Ending& e : endings) {
    t.File("o/found.txt", "old\r\n");
    Unreadable::Writable(t.Path("o/found.txt"));
    const auto r = run(e.args);
    const std::string where = e.args.empty() ? "no --keep-going" : e.args[1];
    EXPECT_EQ(r.exit_code, 2) << where;
    EXPECT_EQ(r.err.substr(0, e.err.size()), e.err) << where;
    EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << where << ": " << r.err;
    EXPECT_EQ(ReadFile(target), "old\r\n") << where;
  }
}

}  // namespace
}  // namespace krevona
