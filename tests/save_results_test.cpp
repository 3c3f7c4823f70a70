// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 Krevona File Finder developers
// Saving through the system's file writer: the target is replaced whole or not at all.
#include <gtest/gtest.h>
#ifndef _WIN32
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>
#endif

#include <algorithm>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "export/exporters.h"
#include "platform/file_writer.h"
#include "results/result_table.h"
#include "tests/fixture_paths.h"
#include "tests/fixture_tree.h"

namespace krevona {
namespace {

namespace fs = std::filesystem;

std::string Read(const std::string& path) {
  std::ifstream in(testing::FsPath(path), std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

std::vector<std::string> Names(const std::string& folder) {
  std::vector<std::string> names;
  for (const auto& e : fs::directory_iterator(testing::FsPath(folder))) {
    names.push_back(e.path().filename().string());
  }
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
  SKIP_ON_WINDOWS("permission bits and symbolic links made without privileges");
#ifndef _WIN32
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
#endif
}

// An existing file is replaced whole (on Windows through ReplaceFileW), and no
// temporary file is left beside it.
TEST_F(SaveResultsTest, ReplacesAnExistingFile) {
  ASSERT_EQ(SaveError(table, tree.Path("out.csv")), "");
  EXPECT_EQ(Read(tree.Path("out.csv")), CsvText(table));
  ASSERT_EQ(SaveError(table, tree.Path("out.csv")), "");
  EXPECT_EQ(Names(tree.root()), (std::vector<std::string>{"out.csv"}));
}

TEST_F(SaveResultsTest, FailuresNameThePathAndLeaveTheOldFile) {
  tree.File("dir.csv/keep", "x");  // a folder cannot be replaced by the file
  using testing::Failure;
  using testing::SystemReason;
  EXPECT_EQ(SaveError(table, tree.Path("dir.csv")), "Unable to create file \"" +
                                                        tree.Path("dir.csv") +
                                                        "\": " + SystemReason(Failure::kIsAFolder));
  EXPECT_EQ(Read(tree.Path("dir.csv/keep")), "x");
  EXPECT_EQ(SaveError(table, tree.Path("missing/out.csv")),
            "Unable to create file \"" + tree.Path("missing/out.csv") +
                "\": " + SystemReason(Failure::kNoSuchFolder));
  EXPECT_EQ(SaveError(table, ""),
            "Unable to create file \"\": " + SystemReason(Failure::kNoSuchFolder));
  // The failure carries the path apart from its message, byte for byte as given.
  const std::string missing = tree.Path("missing/out.csv");
  EXPECT_EQ(SaveResults(table, missing, SystemFileWriter()).path(), missing);
  EXPECT_EQ(Names(tree.root()), (std::vector<std::string>{"dir.csv", "out.csv"}));
  EXPECT_EQ(Read(tree.Path("out.csv")), "old content\r\n");
}

// A write that fails part way (here: a file-size limit, which acts like a full disk for
// this process) ends the save with "Stream write error" and leaves the old file whole.
// The limit also raises SIGXFSZ, whose default action would end the process with the
// temporary file left behind: the save takes it, whether the process ignores it or not.
TEST_F(SaveResultsTest, WriteFailurePartWayLeavesTheOldFile) {
  SKIP_ON_WINDOWS("a file-size limit for the process");
#ifndef _WIN32
  for (const auto action : {SIG_IGN, SIG_DFL}) {
    rlimit old_limit;
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &old_limit), 0);
    auto old_handler = std::signal(SIGXFSZ, action);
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
#endif
}

#ifndef _WIN32
volatile sig_atomic_t g_caught = 0;
void CountSignal(int /*signal_number*/) { g_caught = g_caught + 1; }
#endif

// A signal that would end the process (Ctrl-C, SIGTERM, SIGHUP, SIGQUIT), there when the
// new file would be put in place, abandons the save: the old file keeps its content, a
// new one is not made, no temporary file is left, and the signal takes its course once
// the save is over (here, a handler that counts it). The test holds the signal back on
// its own thread, so that it is there during the save.
TEST_F(SaveResultsTest, SignalDuringTheSaveAbandonsIt) {
  SKIP_ON_WINDOWS("signals");
#ifndef _WIN32
  for (const int sig : {SIGINT, SIGTERM, SIGHUP, SIGQUIT}) {
    for (const bool existing : {true, false}) {
      if (!existing) fs::remove(tree.Path("out.csv"));
      struct sigaction counting {};
      counting.sa_handler = CountSignal;
      struct sigaction old_action {};
      sigaction(sig, &counting, &old_action);
      sigset_t just_sig;
      sigset_t old_mask;
      sigemptyset(&just_sig);
      sigaddset(&just_sig, sig);
      pthread_sigmask(SIG_BLOCK, &just_sig, &old_mask);
      g_caught = 0;
      raise(sig);
      const std::string error = SaveError(table, tree.Path("out.csv"));
      const int caught_during = g_caught;
      pthread_sigmask(SIG_SETMASK, &old_mask, nullptr);
      sigaction(sig, &old_action, nullptr);

      const std::string where = "signal " + std::to_string(sig) + (existing ? "" : ", new file");
      EXPECT_EQ(error, "The save was interrupted") << where;
      EXPECT_EQ(caught_during, 0) << where;
      EXPECT_EQ(g_caught, 1) << where;
      if (existing) {
        EXPECT_EQ(Read(tree.Path("out.csv")), "old content\r\n") << where;
        EXPECT_EQ(Names(tree.root()), (std::vector<std::string>{"out.csv"})) << where;
      } else {
        EXPECT_EQ(Names(tree.root()), std::vector<std::string>{}) << where;
        tree.File("out.csv", "old content\r\n");
      }
    }
  }
  // Without a signal the same save goes through.
  EXPECT_EQ(SaveError(table, tree.Path("out.csv")), "");
  EXPECT_NE(Read(tree.Path("out.csv")), "old content\r\n");
#endif
}

#ifndef _WIN32
// Larger than a pipe's or a socket's buffer, so the writer must wait for its reader.
ResultTable BigTable() {
  ResultTable big;
  for (int i = 0; i < 40000; ++i) big.AddResultRow({"file" + std::to_string(i), "/d", i, {}});
  return big;
}
#endif

// A reader that leaves part way ends the save with "Stream write error"; the program
// goes on (no SIGPIPE ends it) and the FIFO stays a FIFO.
TEST_F(SaveResultsTest, FifoWhoseReaderLeavesIsAWriteError) {
  SKIP_ON_WINDOWS("FIFOs");
#ifndef _WIN32
  tree.Fifo("fifo");
  std::thread reader([&] {
    const int fd = open(tree.Path("fifo").c_str(), O_RDONLY);
    char buf[100];
    (void)!read(fd, buf, sizeof buf);
    close(fd);
  });
  const std::string error = SaveError(BigTable(), tree.Path("fifo"));
  reader.join();
  EXPECT_EQ(error, "Stream write error");
  struct stat st;
  ASSERT_EQ(lstat(tree.Path("fifo").c_str(), &st), 0);
  EXPECT_TRUE(S_ISFIFO(st.st_mode));
#endif
}

// A named socket cannot be opened like a file; the save connects to it and its
// listener gets the whole file.
TEST_F(SaveResultsTest, NamedSocketGetsTheFile) {
  SKIP_ON_WINDOWS("named sockets as save targets");
#ifndef _WIN32
  const std::string path = tree.Path("sock");
  sockaddr_un addr{};
  addr.sun_family = AF_UNIX;
  ASSERT_LT(path.size(), sizeof addr.sun_path);
  path.copy(addr.sun_path, path.size());
  const int listener = socket(AF_UNIX, SOCK_STREAM, 0);
  ASSERT_EQ(bind(listener, reinterpret_cast<sockaddr*>(&addr), sizeof addr), 0);
  ASSERT_EQ(listen(listener, 1), 0);
  std::string got;
  std::thread reader([&] {
    const int fd = accept(listener, nullptr, nullptr);
    char buf[65536];
    for (ssize_t n; (n = read(fd, buf, sizeof buf)) > 0;) got.append(buf, n);
    close(fd);
  });
  const ResultTable big = BigTable();
  EXPECT_EQ(SaveError(big, path), "");
  reader.join();
  close(listener);
  EXPECT_EQ(got, PathListText(big));
  struct stat st;
  ASSERT_EQ(lstat(path.c_str(), &st), 0);
  EXPECT_TRUE(S_ISSOCK(st.st_mode));
#endif
}

}  // namespace
}  // namespace krevona
