// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 Krevona File Finder developers
// krevona-find as a user runs it: output forms, status lines, errors and exit codes.
#include <gtest/gtest.h>

#ifdef _WIN32
#include <windows.h>
#else
#include <fcntl.h>
#include <spawn.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "base/version.h"
#include "tests/fixture_tree.h"

namespace krevona {
namespace {

using testing::FixtureTree;
using testing::RunFind;

const std::vector<std::string> kCLocale = {"LC_ALL=C.UTF-8", "TZ=UTC"};

TEST(Cli, PrintsPathsAndStatusLines) {
  FixtureTree t;
  t.File("report.txt", "12345");
  t.File("sub/Report.doc");
  t.File("sub/other");
  auto r = RunFind({"--name", "REPORT", t.root()}, kCLocale);
  EXPECT_EQ(r.exit_code, 0);
  // Both orders are possible: the file system decides.
  const std::string a = t.Path("report.txt") + "\n";
  const std::string b = t.Path("sub/Report.doc") + "\n";
  EXPECT_TRUE(r.out == a + b || r.out == b + a) << r.out;
  EXPECT_NE(r.err.find("Searching completed in "), std::string::npos);
  EXPECT_NE(r.err.find(" s\n2 file/s found\n"), std::string::npos) << r.err;

  auto quiet = RunFind({"-q", "-n", "nothing-matches", t.root()}, kCLocale);
  EXPECT_EQ(quiet.exit_code, 1);
  EXPECT_EQ(quiet.out, "");
  EXPECT_EQ(quiet.err, "");
}

TEST(Cli, OutputForms) {
  FixtureTree t;
  t.File("one.txt", std::string(1536, 'x'));
  t.SetMtime("one.txt", 1700000001);  // 2023-11-14 22:13:21 UTC
  auto table = RunFind({"--table", "--no-subdirs", t.root()}, kCLocale);
  EXPECT_EQ(table.out, "one.txt\t" + t.root() + "\t1.50 kB\t2023-11-14 22:13:20\n");
  auto comma = RunFind({"--table", t.root()}, {"LC_ALL=de_DE.UTF-8", "TZ=UTC"});
  if (comma.err.find(',') != std::string::npos) {  // only where the locale is installed
    EXPECT_NE(comma.out.find("1,50 kB"), std::string::npos);
  }
  auto nul = RunFind({"-0", "-q", t.root()}, kCLocale);
  EXPECT_EQ(nul.out, t.Path("one.txt") + std::string(1, '\0'));
}

TEST(Cli, NamesAreBytes) {
  SKIP_ON_WINDOWS("names that are not UTF-8 (a Windows name is UTF-16)");
  FixtureTree t;
  const std::string name = "bad\xFF\xFEname.txt";
  t.File(name);
  t.File("caf\xC3\xA9.txt");
  auto r = RunFind({"-q", "-n", "\xFF", t.root()}, kCLocale);
  EXPECT_EQ(r.out, t.Path(name) + "\n");
  auto accent = RunFind({"-q", "-n", "CAF\xC3\x89", t.root()}, kCLocale);
  EXPECT_EQ(accent.out, t.Path("caf\xC3\xA9.txt") + "\n");
}

TEST(Cli, ErrorsAndExitCodes) {
  FixtureTree t;
  t.File("a.txt");
  struct Case {
    std::vector<std::string> args;
    int code;
    std::string err;
  } cases[] = {
      {{"-n", "[ab", t.root()}, 2, "krevona-find: The char set in mask \"*[ab*\" is not valid!\n"},
      {{"--max-size", "2147483648", t.root()},
       2,
       "krevona-find: \"2147483648\" is an invalid integer\n"},
      {{"--bogus"}, 2, "krevona-find: unknown option '--bogus'\n"},
      {{"a", "b"}, 2, "krevona-find: only one FOLDER may be given\n"},
      {{"-n"}, 2, "krevona-find: option '-n' needs a value\n"},
      {{"-q", t.Path("missing")},
       2,
       "krevona-find: cannot open folder \"" + t.Path("missing") +
           "\": " + testing::SystemReason(testing::Failure::kNoSuchFolder) + "\n"},
      {{"-q", t.Path("a.txt/")},
       2,
       "krevona-find: cannot open folder \"" + t.Path("a.txt/") +
           "\": " + testing::SystemReason(testing::Failure::kNotAFolder) + "\n"},
  };
  for (const Case& c : cases) {
    auto r = RunFind(c.args, kCLocale);
    EXPECT_EQ(r.exit_code, c.code) << c.args[0];
    EXPECT_EQ(r.err.substr(0, c.err.size()), c.err) << c.args[0];
    if (c.code == 2) {
      EXPECT_EQ(r.out, "");
      EXPECT_EQ(r.err.find("file/s found"), std::string::npos);
    }
  }
  auto version = RunFind({"--version"});
  EXPECT_EQ(version.out, "krevona-find " + std::string(ProgramVersion()) + "\n");
  EXPECT_EQ(ProgramVersion().substr(0, 7), "1.3.0.0");
  auto help = RunFind({"--help"});
  EXPECT_EQ(help.exit_code, 0);
  EXPECT_NE(help.out.find("--print0"), std::string::npos);
}

// --help names the code page a plain content search uses when none is set: the system's
// ANSI code page on Windows (asked here of the system itself; wine has only 1252), 1252
// on Linux. On Windows it also says how a quoted folder ending in '\' is read.
TEST(Cli, HelpNamesTheDefaultCodePage) {
  auto help = RunFind({"--help"});
#ifdef _WIN32
  const std::string page = std::to_string(GetACP());
  EXPECT_NE(help.out.find("\"C:\\\" -n x gives the folder\nC:\\ "), std::string::npos) << help.out;
#else
  const std::string page = "1252";
  EXPECT_EQ(help.out.find("C:\\"), std::string::npos);
#endif
  EXPECT_NE(help.out.find("(default " + page + ",\n"), std::string::npos) << help.out;
}

// On Windows the program splits its own command line: a quoted folder that ends in a
// backslash stays a folder, and the words after it stay options.
TEST(Cli, QuotedFolderEndingInABackslash) {
#ifndef _WIN32
  GTEST_SKIP() << "Windows only: on Linux the shell splits the command line";
#else
  FixtureTree t;
  t.File("my folder/report.txt");
  t.File("my folder/other.txt");
  const std::string folder = t.Path("my folder");
  struct Case {
    std::string arguments;
    std::string out;
  } const cases[] = {
      {"\"" + folder + "\\\" -q -n report", folder + "\\report.txt\n"},
      {"-q -n report \"" + folder + "\\\"", folder + "\\report.txt\n"},
      {"-q \"" + folder + "\\\"\t-n other", folder + "\\other.txt\n"},
  };
  for (const Case& c : cases) {
    const auto r = testing::RunFindCommandLine(c.arguments, kCLocale);
    EXPECT_EQ(r.exit_code, 0) << c.arguments << "\n" << r.err;
    EXPECT_EQ(r.out, c.out) << c.arguments;
  }
#endif
}

TEST(Cli, FifoDoesNotHang) {
  SKIP_ON_WINDOWS("FIFOs");
  FixtureTree t;
  t.Fifo("pipe");
  auto r = RunFind({"-q", t.root()}, kCLocale);
  EXPECT_EQ(r.out, t.Path("pipe") + "\n");
}

// Ctrl-C stops the walk: the status lines are printed and the exit code is 130.
// Waits (up to about ten seconds) until process pid runs the finder (the shell before it
// has exec'd may catch signals of its own) and catches signal sig.
#ifndef _WIN32
void WaitUntilCatching(pid_t pid, int sig) {
  const std::string status_path = "/proc/" + std::to_string(pid) + "/status";
  for (int i = 0; i < 1000; ++i) {
    std::ifstream status(status_path);
    std::string line;
    bool is_finder = false;
    while (std::getline(status, line)) {
      if (line.rfind("Name:", 0) == 0) is_finder = line.find("krevona-find") != std::string::npos;
      if (line.rfind("SigCgt:", 0) != 0) continue;
      const unsigned long long caught = std::stoull(line.substr(7), nullptr, 16);
      if (is_finder && (caught & (1ULL << (sig - 1)))) return;
    }
    usleep(10 * 1000);
  }
}
#endif

TEST(Cli, InterruptStopsTheRun) {
#ifdef _WIN32
  SKIP_ON_WINDOWS("a signal sent from the test (a console Ctrl-C needs a shared console)");
#else
  FixtureTree t;
  // Walk a tree big enough to be interrupted while running: the whole root.
  const std::string out = t.Path("out");
  const std::string err = t.Path("err");
  const std::string cmd =
      std::string("exec ") + KREVONA_FIND_BINARY + " -n zz9q-never / >" + out + " 2>" + err;
  pid_t pid = 0;
  const char* argv[] = {"/bin/sh", "-c", cmd.c_str(), nullptr};
  ASSERT_EQ(posix_spawn(&pid, "/bin/sh", nullptr, nullptr, const_cast<char**>(argv), environ), 0);
  // Signal only once the finder has installed its SIGINT handler (the caught-signal mask in
  // /proc), so a slow start on a loaded machine is not killed by the default action.
  WaitUntilCatching(pid, SIGINT);
  kill(pid, SIGINT);
  int status = 0;
  waitpid(pid, &status, 0);
  ASSERT_TRUE(WIFEXITED(status));
  // A very fast machine may finish the walk first; then it exits 1 like any empty run.
  if (WEXITSTATUS(status) == 1) GTEST_SKIP() << "the walk ended before the signal";
  EXPECT_EQ(WEXITSTATUS(status), 130);
  FILE* f = fopen(err.c_str(), "r");
  ASSERT_NE(f, nullptr);
  char buf[512] = {};
  const size_t got = fread(buf, 1, sizeof buf - 1, f);
  fclose(f);
  ASSERT_GT(got, 0U);
  EXPECT_NE(std::string(buf).find("0 file/s found"), std::string::npos) << buf;
#endif
}

// An interrupted run leaves the -o file as it was (a new one is not made) and no
// temporary file beside it; the rows found so far are printed, the exit code is 130. The
// run is held in the middle of its walk by its standard output: a pipe that this test
// fills to the brim by not reading it, so the signal comes while the walk still has files
// to go, on every machine.
TEST(Cli, InterruptedRunLeavesTheOutputFileAsItWas) {
#ifdef _WIN32
  SKIP_ON_WINDOWS("a signal sent from the test (a console Ctrl-C needs a shared console)");
#else
  FixtureTree t;
  // Far more bytes of paths than the pipe and the program's own buffer hold.
  const std::string long_name(120, 'n');
  for (int i = 0; i < 1500; ++i) {
    t.File("T/" + std::to_string(i % 10) + "/" + long_name + std::to_string(i));
  }
  struct Case {
    int sig;
    const char* threads;
    bool existing;
  } const cases[] = {
      {SIGINT, "1", true}, {SIGTERM, "1", true}, {SIGINT, "3", true}, {SIGTERM, "3", false}};
  for (const Case& c : cases) {
    const std::string where = std::string(strsignal(c.sig)) + ", -j" + c.threads;
    const std::string folder = std::string("o-") + c.threads + "-" + std::to_string(c.sig);
    t.Folder(folder);
    if (c.existing) t.File(folder + "/found.csv", "old content\r\n");
    const std::string out_folder = t.Path(folder);
    const std::string target = t.Path(folder + "/found.csv");

    int out_pipe[2];
    ASSERT_EQ(pipe2(out_pipe, O_CLOEXEC), 0);
    const int capacity = fcntl(out_pipe[0], F_SETPIPE_SZ, 4096);
    ASSERT_GT(capacity, 0);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out_pipe[1], 1);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    const std::string root = t.Path("T");
    const char* argv[] = {KREVONA_FIND_BINARY, "-q",         "-j",   c.threads, "-o",
                          target.c_str(),      root.c_str(), nullptr};
    pid_t pid = 0;
    ASSERT_EQ(posix_spawn(&pid, KREVONA_FIND_BINARY, &actions, nullptr, const_cast<char**>(argv),
                          environ),
              0);
    posix_spawn_file_actions_destroy(&actions);
    close(out_pipe[1]);

    // Waits until the pipe is full, the finder waiting to write more, or until the run
    // is over (which would mean the tree was too small to hold it).
    int status = 0;
    bool ended = false;
    for (int queued = 0; queued < capacity && !ended;) {
      usleep(2000);
      ioctl(out_pipe[0], FIONREAD, &queued);
      ended = waitpid(pid, &status, WNOHANG) == pid;
    }
    ASSERT_FALSE(ended) << where << ": the run ended before it filled its output";
    WaitUntilCatching(pid, c.sig);
    kill(pid, c.sig);
    std::string printed;
    char buf[65536];
    for (ssize_t n; (n = read(out_pipe[0], buf, sizeof buf)) > 0;) printed.append(buf, n);
    close(out_pipe[0]);
    waitpid(pid, &status, 0);

    ASSERT_TRUE(WIFEXITED(status)) << where;
    EXPECT_EQ(WEXITSTATUS(status), 130) << where;
    const std::size_t rows = std::count(printed.begin(), printed.end(), '\n');
    EXPECT_GT(rows, 0u) << where;
    EXPECT_LT(rows, 1500u) << where;
    std::vector<std::string> left;
    for (const auto& e : std::filesystem::directory_iterator(out_folder)) {
      left.push_back(e.path().filename().string());
    }
    if (c.existing) {
      std::ifstream in(target, std::ios::binary);
      std::stringstream content;
      content << in.rdbuf();
      EXPECT_TRUE(content.str() == "old content\r\n")
          << where << ": the file now begins " << content.str().substr(0, 200);
      EXPECT_EQ(left, std::vector<std::string>{"found.csv"}) << where;
    } else {
      EXPECT_EQ(left, std::vector<std::string>{}) << where;
    }
  }
#endif
}

}  // namespace
}  // namespace krevona

// The terminal tests run the finder on a terminal made by script(1): Linux only.
#ifndef _WIN32
namespace krevona {
namespace {

std::string ReadBytes(const std::string& path) {
  std::string text;
  FILE* f = fopen(path.c_str(), "rb");
  if (!f) return text;
  char buf[4096];
  for (std::size_t n; (n = fread(buf, 1, sizeof buf, f)) > 0;) text.append(buf, n);
  fclose(f);
  return text;
}

// Runs krevona-find with the options and the start folder on a terminal of 120 columns
// made by `script`; returns everything the terminal received.
std::string OnATerminal(const FixtureTree& t, const std::string& options, const std::string& start,
                        int exit_code) {
  setenv("KREVONA_FIND", KREVONA_FIND_BINARY, 1);
  setenv("KREVONA_START", start.c_str(), 1);
  const std::string log = t.Path("tty.log");
  const std::string cmd = "script -qec 'stty cols 120 rows 24; exec \"$KREVONA_FIND\" " + options +
                          " \"$KREVONA_START\"' '" + log + "' >'" + t.Path("script.out") + "' 2>&1";
  EXPECT_EQ(std::system(cmd.c_str()) >> 8, exit_code);
  return ReadBytes(log);
}

bool HaveScript(const FixtureTree& t) {
  return std::system(("command -v script >'" + t.Path("which") + "'").c_str()) == 0;
}

// The only command that reaches the terminal is the progress line's erase.
void ExpectNoTerminalCommands(const std::string& text) {
  for (std::size_t esc = text.find('\x1b'); esc != std::string::npos;
       esc = text.find('\x1b', esc + 1)) {
    EXPECT_EQ(text.substr(esc, 3), "\x1b[K") << "at " << esc;
  }
  EXPECT_EQ(text.find('\a'), std::string::npos);
  EXPECT_EQ(text.find("\xC2\x9B"), std::string::npos);
  EXPECT_EQ(text.find('\xFF'), std::string::npos);
}

// On a terminal the run keeps one progress line on standard error and erases it before
// the status lines. The walk goes through a link to /usr, a tree big enough to outlast
// the first redraw, below a folder whose name holds terminal commands (set the title,
// clear the screen, a C1 CSI), a byte that is not UTF-8 and wide characters.
TEST(Cli, ProgressLineOnATerminalIsSafeAndErased) {
  FixtureTree t;
  if (!HaveScript(t)) GTEST_SKIP() << "no script";
  std::string hostile =
      "X\x1b]0;PWNED\a\x1b[2J\xC2\x9B"
      "31m\xFF";
  // Enough wide characters that the line's end falls among them.
  for (int i = 0; i < 15; ++i) hostile += "\xE6\xBC\xA2\xE5\xAD\x97";
  t.Link(hostile + "/usr", "/usr");
  const std::string text = OnATerminal(t, "-n zz9q-never", t.Path(hostile), 1);
  const std::size_t status = text.find("Searching completed in ");
  ASSERT_NE(status, std::string::npos) << text;
  if (text.find(" entries, ") == std::string::npos) GTEST_SKIP() << "the walk was too quick";
  // The last thing before the status lines is the erase sequence.
  EXPECT_EQ(text.substr(0, status).rfind("\r\x1b[K"), status - 4);

  ExpectNoTerminalCommands(text);

  // Each drawn line shows the name with '?' for the commands and fits in 119 columns,
  // cut between characters.
  bool name_shown = false;
  for (std::size_t at = text.find("\r\x1b[K"); at != std::string::npos;) {
    const std::size_t next = text.find("\r\x1b[K", at + 4);
    const std::string line =
        text.substr(at + 4, next == std::string::npos ? std::string::npos : next - at - 4);
    at = next;
    if (line.find(" entries, ") == std::string::npos) continue;
    name_shown |= line.find("X?]0;PWNED??[2J?31m?\xE6\xBC\xA2") != std::string::npos;
    int columns = 0;
    for (std::size_t i = 0; i < line.size();) {
      const auto b = static_cast<unsigned char>(line[i]);
      if (b < 0x80) {
        EXPECT_GE(b, 0x20) << line;
        columns += 1, i += 1;
      } else {
        // The only non-ASCII characters of the run are the two wide ones.
        const std::string ch = line.substr(i, 3);
        EXPECT_TRUE(ch == "\xE6\xBC\xA2" || ch == "\xE5\xAD\x97") << line;
        columns += 2, i += 3;
      }
    }
    EXPECT_LE(columns, 119) << line;
  }
  EXPECT_TRUE(name_shown) << text.substr(0, 400);
}

// Found names and error messages on a terminal show such a name with '?' too.
TEST(Cli, NamesOnATerminalSendNoCommands) {
  FixtureTree t;
  if (!HaveScript(t)) GTEST_SKIP() << "no script";
  const std::string hostile =
      "X\x1b]0;PWNED\a\x1b[2J\xC2\x9B"
      "31m\xFF";
  t.File("T/" + hostile);
  const std::string found = OnATerminal(t, "-q", t.Path("T"), 0);
  ExpectNoTerminalCommands(found);
  EXPECT_NE(found.find(t.Path("T/X?]0;PWNED??[2J?31m?") + "\r\n"), std::string::npos) << found;
  const std::string table = OnATerminal(t, "-q --table", t.Path("T"), 0);
  ExpectNoTerminalCommands(table);
  EXPECT_NE(table.find("X?]0;PWNED??[2J?31m?\t"), std::string::npos) << table;
  const std::string error = OnATerminal(t, "-q", t.Path(hostile), 2);
  ExpectNoTerminalCommands(error);
  EXPECT_NE(error.find("krevona-find: cannot open folder \"" + t.Path("X?]0;PWNED??[2J?31m?") +
                       "\": No such file or directory"),
            std::string::npos)
      << error;
}

}  // namespace
}  // namespace krevona
#endif  // _WIN32
