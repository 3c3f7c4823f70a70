// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 Krevona File Finder developers
// krevona-find -o against every kind of target: what becomes of the target and how the
// run ends. Runs that depend on rights are made as "nobody" when the tests run as root
// (root may write anything) and as the user otherwise.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "tests/fixture_tree.h"

namespace krevona {
namespace {

namespace fs = std::filesystem;
using testing::FixtureTree;
using testing::RunResult;

constexpr uid_t kNobody = 65534;

std::string Read(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

struct stat LStat(const std::string& path) {
  struct stat st {};
  lstat(path.c_str(), &st);
  return st;
}

std::vector<std::string> Names(const std::string& folder) {
  std::vector<std::string> names;
  for (const auto& e : fs::directory_iterator(folder)) names.push_back(e.path().filename());
  std::sort(names.begin(), names.end());
  return names;
}

// Searches T (two files) and saves to out/<target> as a path list.
class SaveTargetTest : public ::testing::Test {
 public:
  void SetUp() override {
    tree.File("T/a");
    tree.File("T/b");
    tree.Folder("out");
    // Reachable by another user: the tree's root is made private by mkdtemp.
    chmod(tree.root().c_str(), 0755);
  }

  static bool AsRoot() { return geteuid() == 0; }

  // The run as the user the case asks for: "nobody" when root, else the test's user.
  RunResult Save(const std::string& target, bool unprivileged) const {
    const std::vector<std::string> args = {"-q", "-o", tree.Path("out/" + target), tree.Path("T")};
    if (unprivileged && AsRoot()) return testing::RunFindAsUser("nobody", args);
    return testing::RunFind(args);
  }

  // Makes out/ and the given files in it belong to the user the run is made as.
  void GiveToRunner(bool unprivileged, const std::vector<std::string>& names = {}) const {
    if (!unprivileged || !AsRoot()) return;
    EXPECT_EQ(chown(tree.Path("out").c_str(), kNobody, kNobody), 0);
    for (const auto& n : names) {
      EXPECT_EQ(lchown(tree.Path("out/" + n).c_str(), kNobody, kNobody), 0);
    }
  }

  // The path list the run writes, from what it printed (-o without --sort also prints).
  static std::string Exported(const RunResult& r) {
    std::string crlf;
    for (char c : r.out) crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);
    return crlf;
  }

  FixtureTree tree;
};

struct TargetCase {
  const char* what;
  bool unprivileged;  // run as nobody when root
  std::function<void(SaveTargetTest&, FixtureTree&)> make;
  std::string target;
  int exit_code;
  // Checks what became of the target; gets the run and the path of the target.
  std::function<void(const RunResult&, const std::string&)> check;
};

TEST_F(SaveTargetTest, EachKindOfTarget) {
  const std::string long_name(250, 'n');
  const TargetCase cases[] = {
      {"regular file, replaced whole", false,
       [](auto&, FixtureTree& t) { t.File("out/list", "old\r\n"); }, "list", 0,
       [&](const RunResult& r, const std::string& p) {
         EXPECT_EQ(Read(p), Exported(r));
         EXPECT_EQ(Names(tree.Path("out")), std::vector<std::string>{"list"});
       }},
      {"read-only file, refused and kept", true,
       [](SaveTargetTest& s, FixtureTree& t) {
         t.File("out/ro", "old\r\n");
         chmod(t.Path("out/ro").c_str(), 0444);
         s.GiveToRunner(true, {"ro"});
       },
       "ro", 2,
       [&](const RunResult& r, const std::string& p) {
         EXPECT_EQ(r.err, "krevona-find: Unable to create file \"" + p + "\": Permission denied\n");
         EXPECT_EQ(r.out, "");  // refused before the walk
         EXPECT_EQ(Read(p), "old\r\n");
         EXPECT_EQ(LStat(p).st_mode & 07777, 0444u);
         EXPECT_EQ(Names(tree.Path("out")), std::vector<std::string>{"ro"});
       }},
      {"mode 0600 file keeps its mode and its owner", true,
       [](SaveTargetTest& s, FixtureTree& t) {
         t.File("out/private", "old\r\n");
         chmod(t.Path("out/private").c_str(), 0600);
         s.GiveToRunner(true, {"private"});
       },
       "private", 0,
       [&](const RunResult& r, const std::string& p) {
         EXPECT_EQ(Read(p), Exported(r));
         EXPECT_EQ(LStat(p).st_mode & 07777, 0600u);
         EXPECT_EQ(LStat(p).st_uid, AsRoot() ? kNobody : geteuid());
       }},
      {"mode 0600 file of another user, saved by root: keeps mode, owner and group", false,
       [](auto&, FixtureTree& t) {
         t.File("out/theirs", "old\r\n");
         chmod(t.Path("out/theirs").c_str(), 0600);
         if (AsRoot()) {
           EXPECT_EQ(chown(t.Path("out/theirs").c_str(), kNobody, kNobody), 0);
         }
       },
       "theirs", 0,
       [&](const RunResult& r, const std::string& p) {
         EXPECT_EQ(Read(p), Exported(r));
         const struct stat st = LStat(p);
         EXPECT_EQ(st.st_mode & 07777, 0600u);
         EXPECT_EQ(st.st_uid, AsRoot() ? kNobody : geteuid());
         EXPECT_EQ(st.st_gid, AsRoot() ? kNobody : getegid());
       }},
      {"link to a file: the file is replaced, the link stays", false,
       [](auto&, FixtureTree& t) {
         t.File("out/real", "old\r\n");
         t.Link("out/link", "real");
       },
       "link", 0,
       [&](const RunResult& r, const std::string& p) {
         EXPECT_TRUE(S_ISLNK(LStat(p).st_mode));
         EXPECT_EQ(Read(tree.Path("out/real")), Exported(r));
         EXPECT_EQ(Names(tree.Path("out")), (std::vector<std::string>{"link", "real"}));
       }},
      {"dangling link: the file it names is created", false,
       [](auto&, FixtureTree& t) { t.Link("out/dangling", "named"); }, "dangling", 0,
       [&](const RunResult& r, const std::string& p) {
         EXPECT_TRUE(S_ISLNK(LStat(p).st_mode));
         EXPECT_EQ(Read(tree.Path("out/named")), Exported(r));
       }},
      {"250-byte name, created then replaced", false,
       [&](auto&, FixtureTree& t) { t.File("out/" + long_name, "old\r\n"); }, long_name, 0,
       [&](const RunResult& r, const std::string& p) {
         EXPECT_EQ(Read(p), Exported(r));
         EXPECT_EQ(Names(tree.Path("out")), std::vector<std::string>{long_name});
       }},
      {"missing folder, refused before the walk", false, [](auto&, FixtureTree&) {}, "missing/list",
       2,
       [&](const RunResult& r, const std::string& p) {
         EXPECT_EQ(r.err, "krevona-find: Unable to create file \"" + p +
                              "\": No such file or directory\n");
         EXPECT_EQ(r.out, "");
         EXPECT_FALSE(fs::exists(tree.Path("out/missing")));
       }},
      {"folder the user may not write, refused before the walk", true,
       [](auto&, FixtureTree& t) {
         if (!AsRoot()) chmod(t.Path("out").c_str(), 0555);
       },
       "new", 2,
       [&](const RunResult& r, const std::string& p) {
         EXPECT_EQ(r.err, "krevona-find: Unable to create file \"" + p + "\": Permission denied\n");
         EXPECT_EQ(r.out, "");
         chmod(tree.Path("out").c_str(), 0755);
         EXPECT_TRUE(Names(tree.Path("out")).empty());
       }},
  };
  for (const TargetCase& c : cases) {
    SCOPED_TRACE(c.what);
    if (c.unprivileged && AsRoot() && !testing::CanRunAsUser("nobody")) {
      ADD_FAILURE() << "runuser or the user nobody is missing";
      continue;
    }
    for (const auto& name : Names(tree.Path("out"))) fs::remove_all(tree.Path("out/" + name));
    // Cases before may have handed the folder to nobody; only root can take it back.
    if (AsRoot()) {
      ASSERT_EQ(chown(tree.Path("out").c_str(), 0, 0), 0);
    }
    chmod(tree.Path("out").c_str(), 0755);
    c.make(*this, tree);
    const RunResult r = Save(c.target, c.unprivileged);
    EXPECT_EQ(r.exit_code, c.exit_code) << r.err;
    c.check(r, tree.Path("out/" + c.target));
  }
}

// As root a write-protected file is writable, as the kernel would allow: it is replaced
// and keeps its mode.
TEST_F(SaveTargetTest, RootReplacesAReadOnlyFile) {
  if (!AsRoot()) GTEST_SKIP() << "needs root";
  tree.File("out/ro", "old\r\n");
  chmod(tree.Path("out/ro").c_str(), 0444);
  const RunResult r = Save("ro", false);
  EXPECT_EQ(r.exit_code, 0) << r.err;
  EXPECT_EQ(Read(tree.Path("out/ro")), Exported(r));
  EXPECT_EQ(LStat(tree.Path("out/ro")).st_mode & 07777, 0444u);
}

// A FIFO, directly or through a link, is written into and stays a FIFO; its reader gets
// the whole file.
TEST_F(SaveTargetTest, FifoWithAReaderIsWrittenInPlace) {
  tree.Fifo("out/fifo");
  tree.Link("out/to-fifo", "fifo");
  for (const std::string target : {"fifo", "to-fifo"}) {
    SCOPED_TRACE(target);
    // A reader that is there before the run; non-blocking so that a run that never
    // opens the FIFO cannot hang the test.
    const int reader = open(tree.Path("out/fifo").c_str(), O_RDONLY | O_NONBLOCK);
    ASSERT_GE(reader, 0);
    const RunResult r = Save(target, false);
    std::string got;
    char buf[4096];
    for (ssize_t n; (n = read(reader, buf, sizeof buf)) > 0;) got.append(buf, n);
    close(reader);
    EXPECT_EQ(r.exit_code, 0) << r.err;
    EXPECT_EQ(got, Exported(r));
    EXPECT_TRUE(S_ISFIFO(LStat(tree.Path("out/fifo")).st_mode));
    EXPECT_TRUE(S_ISLNK(LStat(tree.Path("out/to-fifo")).st_mode));
    EXPECT_EQ(Names(tree.Path("out")), (std::vector<std::string>{"fifo", "to-fifo"}));
  }
}

// Character devices made here (the numbers of the null and the full device): written in
// place, never replaced by a file; a device that refuses the bytes ends the save with
// "Stream write error".
TEST_F(SaveTargetTest, CharacterDeviceIsWrittenInPlace) {
  const struct {
    const char* name;
    unsigned minor;
    int exit_code;
    const char* err;
  } devices[] = {{"sink", 3, 0, ""}, {"full", 7, 2, "krevona-find: Stream write error\n"}};
  for (const auto& d : devices) {
    SCOPED_TRACE(d.name);
    const std::string node = tree.Path(std::string("out/") + d.name);
    if (mknod(node.c_str(), S_IFCHR | 0666, makedev(1, d.minor)) != 0) {
      GTEST_SKIP() << "mknod is not allowed here";
    }
    const RunResult r = Save(d.name, false);
    EXPECT_EQ(r.exit_code, d.exit_code);
    EXPECT_EQ(r.err, d.err);
    const struct stat st = LStat(node);
    EXPECT_TRUE(S_ISCHR(st.st_mode));
    EXPECT_EQ(st.st_rdev, makedev(1, d.minor));
  }
  EXPECT_EQ(Names(tree.Path("out")), (std::vector<std::string>{"full", "sink"}));
}

// -o /dev/stdout adds the file after the printed rows, whatever standard output is
// (here a file, which a new open would have overwritten from its start).
TEST_F(SaveTargetTest, StandardOutput) {
  const RunResult r =
      testing::RunFind({"-q", "--sort", "name", "-o", "/dev/stdout", tree.Path("T")});
  EXPECT_EQ(r.exit_code, 0) << r.err;
  const std::string printed = tree.Path("T/a") + "\n" + tree.Path("T/b") + "\n";
  EXPECT_EQ(r.out, printed + tree.Path("T/a") + "\r\n" + tree.Path("T/b") + "\r\n");
}

}  // namespace
}  // namespace krevona
