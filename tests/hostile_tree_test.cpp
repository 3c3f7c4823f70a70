// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 Krevona File Finder developers
// Trees that fight the walk, for the one-thread walk and the parallel search alike: a
// tree that another thread changes during the run; entries the content test must never
// open (FIFOs, sockets, a sparse 8 GiB file outside the size bounds); files that shrink
// or grow while they are scanned; empty files; names that are not UTF-8 or hold line
// breaks; folders that may not be read or entered, searched as an unprivileged user.
#ifndef _WIN32
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>
#endif

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <map>
#include <mutex>
#include <random>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "search/content_matcher.h"
#include "search/engine_choice.h"
#include "tests/fixed_clock.h"
#include "tests/fixture_paths.h"
#include "tests/fixture_tree.h"

namespace krevona {
namespace {

namespace fs = std::filesystem;
using testing::FixedClock;
using testing::FixtureTree;
using testing::FsPath;
using testing::kSep;

// The system's file system, watched: it notes every file opened for reading, and calls
// on_read (from whichever thread reads) before each read of a file, with the file's
// name and how many reads of it this open made before.
class WatchedFs final : public FileSystem {
 public:
  std::function<void(std::string_view name, int reads_before)> on_read;
  // Called before every folder open with the folder's path or name, from whichever thread
  // opens.
  std::function<void(std::string_view)> before_open;
  // Called before every file open with the file's name, from whichever thread opens.
  std::function<void(std::string_view)> before_file_open;

  Result<std::unique_ptr<Folder>> OpenFolder(const std::string& path) override {
    if (before_open) before_open(path);
    return Wrap(SystemFileSystem().OpenFolder(path));
  }

  // The names of the files opened so far.
  std::multiset<std::string> Opened() {
    std::lock_guard lock(mu_);
    return opened_;
  }

 private:
  class Reader final : public FileReader {
   public:
    Reader(std::unique_ptr<FileReader> inner, std::string name, WatchedFs& fs)
        : inner_(std::move(inner)), name_(std::move(name)), fs_(fs) {}
    std::ptrdiff_t Read(void* buf, std::size_t n) override {
      if (fs_.on_read) fs_.on_read(name_, reads_++);
      return inner_->Read(buf, n);
    }
    int64_t Size() override { return inner_->Size(); }

   private:
    std::unique_ptr<FileReader> inner_;
    std::string name_;
    WatchedFs& fs_;
    int reads_ = 0;
  };

  class Dir final : public Folder {
   public:
    Dir(std::unique_ptr<Folder> inner, WatchedFs& fs) : inner_(std::move(inner)), fs_(fs) {}
    bool Next(DirEntry& e) override { return inner_->Next(e); }
    bool Stat(std::string_view name, FileInfo& info) override { return inner_->Stat(name, info); }
    Result<std::unique_ptr<Folder>> OpenSub(std::string_view name) override {
      if (fs_.before_open) fs_.before_open(name);
      return fs_.Wrap(inner_->OpenSub(name));
    }
    Result<std::unique_ptr<FileReader>> OpenFile(std::string_view name) override {
      if (fs_.before_file_open) fs_.before_file_open(name);
      {
        std::lock_guard lock(fs_.mu_);
        fs_.opened_.emplace(name);
      }
      auto reader = inner_->OpenFile(name);
      if (!reader.ok()) return reader;
      return std::unique_ptr<FileReader>(
          std::make_unique<Reader>(std::move(reader).value(), std::string(name), fs_));
    }
    FolderId Id() const override { return inner_->Id(); }

   private:
    std::unique_ptr<Folder> inner_;
    WatchedFs& fs_;
  };

  Result<std::unique_ptr<Folder>> Wrap(Result<std::unique_ptr<Folder>> f) {
    if (!f.ok()) return f;
    return std::unique_ptr<Folder>(std::make_unique<Dir>(std::move(f).value(), *this));
  }

  std::mutex mu_;
  std::multiset<std::string> opened_;
};

// Rows as "path below the start folder" and "size", with '/' between the names.
class Rows final : public ResultSink {
 public:
  explicit Rows(std::string root) : root_(std::move(root)) {}
  std::vector<std::string> rows;
  void AddResultRow(const FoundFile& f) override {
    std::string folder(f.folder.substr(std::min(root_.size(), f.folder.size())));
    std::replace(folder.begin(), folder.end(), kPathDelimiter, '/');
    if (!folder.empty()) folder = folder.substr(1) + "/";
    rows.push_back(folder + std::string(f.name) + " " + std::to_string(f.size));
  }

 private:
  std::string root_;
};

struct Criteria {
  std::string name, min_size, max_size, exclude;
  std::string needle;  // empty: a name-only run
};

// One engine setting of the runs.
struct Engine {
  const char* label;
  int threads;
  bool small_bounds;  // 3 open folders, one listing entry ahead, one kept handle
};
const Engine kEngines[] = {
    {"one thread", 1, false},
    {"one thread, 3 open folders", 1, true},
    {"two threads", 2, false},
    {"two threads, smallest bounds", 2, true},
};

struct Outcome {
  std::vector<std::string> rows;
  std::string error;
};

Outcome Search(FileSystem& fs, const std::string& root, const Criteria& c, const Engine& engine) {
  FixedCriteria criteria;
  criteria.name = c.name;
  criteria.min_size = c.min_size;
  criteria.max_size = c.max_size;
  criteria.exclude = c.exclude;
  ContentSearch content;
  if (!c.needle.empty()) {
    content.mode = smPlain;
    content.code_page_needle = c.needle;
  }
  FixedClock clock;
  RunControl run(clock);
  Rows sink(root);
  LookAheadLimits limits;
  if (engine.small_bounds) {
    limits.max_entries = 1;
    limits.max_bytes = 1;
    limits.max_open_folders = 1;
  }
  EngineSetup setup{fs, criteria, sink, run, nullptr, {}, engine.threads, limits};
  // The engine choice gives the parallel search its kept handles by the handle limit
  // unless they are set here.
  if (engine.small_bounds) setup.max_open_folders = engine.threads == 1 ? 3 : 1;
  if (!c.needle.empty()) {
    setup.make_content = [&content] { return std::make_unique<ContentMatcher>(content); };
  }
  ChosenSearchEngine chosen(std::move(setup));
  run.Start();
  Outcome out;
  try {
    chosen.SearchDir(root, true);
  } catch (const std::exception& e) {
    out.error = e.what();
  }
  out.rows = std::move(sink.rows);
  std::sort(out.rows.begin(), out.rows.end());
  return out;
}

void Append(const std::string& path, const std::string& bytes) {
  std::ofstream(FsPath(path), std::ios::binary | std::ios::app) << bytes;
}

constexpr int64_t kBlock = static_cast<int64_t>(kScanBlock);
constexpr std::uintmax_t kSparseSize = std::uintmax_t{8} << 30;  // 8 GiB, no block written

// One entry (or a few) of a kind that a walk meets rarely, and what a search of a
// folder holding it, beside a plain file with the needle, must give.
struct SpecialCase {
  const char* label;
  bool posix_only;
  std::function<void(const FixtureTree&)> make;
  Criteria criteria;
  std::vector<std::string> rows;          // sorted, as Rows writes them
  std::vector<std::string> never_opened;  // names the content test must not open
  // Called before each read of a file, with the tree, the file's name and the reads of
  // it before this one.
  std::function<void(const FixtureTree&, std::string_view, int)> on_read;
};

#ifndef _WIN32
void MakeSocket(const std::string& path) {
  const int fd = socket(AF_UNIX, SOCK_STREAM, 0);
  ASSERT_GE(fd, 0);
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  ASSERT_LT(path.size(), sizeof address.sun_path);
  std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
  ASSERT_EQ(bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
  close(fd);
}
#endif

std::vector<SpecialCase> SpecialCases() {
  const std::string big(static_cast<std::size_t>(kBlock) * 5, 'x');
  return {
      {"a FIFO is a file for the name test and never opened for content",
       true,
       [](const FixtureTree& t) {
         t.Fifo("pipe.txt");
         t.Folder("sub");
         t.Fifo("sub/pipe-too.txt");
       },
       {"", "", "", "", "needle"},
       {"plain.txt 6"},
       {"pipe.txt", "pipe-too.txt"},
       {}},
      {"FIFOs in a name search",
       true,
       [](const FixtureTree& t) { t.Fifo("pipe.txt"); },
       {"pipe", "", "", "", ""},
       {"pipe.txt 0"},
       {},
       {}},
      {"a socket is never opened for content",
       true,
       []([[maybe_unused]] const FixtureTree& t) {
#ifndef _WIN32
         MakeSocket(t.Path("socket.txt"));
#endif
       },
       {"", "", "", "", "needle"},
       {"plain.txt 6"},
       {"socket.txt"},
       {}},
      {"an empty file passes a name search and fails a content search",
       false,
       [](const FixtureTree& t) { t.File("empty.txt"); },
       {"", "", "", "", "needle"},
       {"plain.txt 6"},
       {},
       {}},
      {"an empty file is a row of a name search",
       false,
       [](const FixtureTree& t) { t.File("empty.txt"); },
       {"", "", "0", "", ""},
       {"empty.txt 0"},
       {},
       {}},
      // The bounds are 32-bit numbers: a file of 2 GiB or more fails every largest size
      // and passes every smallest size.
      {"a sparse 8 GiB file above the largest size is not opened",
       false,
       [](const FixtureTree& t) {
         t.File("sparse.bin");
         fs::resize_file(FsPath(t.Path("sparse.bin")), kSparseSize);
       },
       {"", "", "2147483647", "", "needle"},
       {"plain.txt 6"},
       {"sparse.bin"},
       {}},
      {"a sparse 8 GiB file found by its size",
       false,
       [](const FixtureTree& t) {
         t.File("sparse.bin");
         fs::resize_file(FsPath(t.Path("sparse.bin")), kSparseSize);
       },
       {"", "2147483647", "", "", ""},
       {"sparse.bin 8589934592"},
       {"sparse.bin"},
       {}},
      {"a file that shrinks while it is scanned ends its scan",
       false,
       [big](const FixtureTree& t) {
         t.File("shrinks.txt", big + "needle");
         t.File("shrinks-late.txt", "needle" + big);
       },
       {"", "", "", "", "needle"},
       // The second has its needle in the block read before it shrank.
       {"plain.txt 6", "shrinks-late.txt " + std::to_string(big.size() + 6)},
       {},
       [](const FixtureTree& t, std::string_view name, int reads_before) {
         if (reads_before == 1 && name.starts_with("shrinks")) {
           std::error_code ec;  // nothing may throw through the engine's read
           fs::resize_file(FsPath(t.Path(std::string(name))), 100, ec);
         }
       }},
      {"a file that grows while it is scanned is followed",
       false,
       [big](const FixtureTree& t) { t.File("grows.txt", big); },
       {"", "", "", "", "needle"},
       {"grows.txt " + std::to_string(big.size()), "plain.txt 6"},
       {},
       [](const FixtureTree& t, std::string_view name, int reads_before) {
         if (reads_before == 1 && name == "grows.txt") Append(t.Path("grows.txt"), "needle");
       }},
      {"a file that never stops growing ends its scan",
       false,
       [big](const FixtureTree& t) { t.File("endless.txt", big); },
       {"", "", "", "", "needle"},
       {"plain.txt 6"},
       {},
       [](const FixtureTree& t, std::string_view name, int /*reads_before*/) {
         if (name == "endless.txt") Append(t.Path("endless.txt"), std::string(kScanBlock, 'z'));
       }},
      {"names that are not UTF-8, in files and folders",
       true,
       [](const FixtureTree& t) {
         t.File("bad\xff\xfe.txt", "needle");
         t.File("dir\xc3/half\xe2\x82.txt", "needle");
         t.File("over\xc0\xaf.txt", "nothing");
       },
       {"\xff", "", "", "", "needle"},
       {"bad\xff\xfe.txt 6"},
       {},
       {}},
      {"names that are not UTF-8 in a content search",
       true,
       [](const FixtureTree& t) {
         t.File("bad\xff\xfe.txt", "needle");
         t.File("dir\xc3/half\xe2\x82.txt", "needle");
         t.File("over\xc0\xaf.txt", "nothing");
       },
       {"", "", "", "", "needle"},
       {"bad\xff\xfe.txt 6", "dir\xc3/half\xe2\x82.txt 6", "plain.txt 6"},
       {},
       {}},
      {"names with line breaks",
       true,
       [](const FixtureTree& t) {
         t.File("line\nbreak.txt", "needle");
         t.File("folder\n/inside\r\n.txt", "needle");
         t.File("\n", "needle");
       },
       {"\n", "", "", "", "needle"},
       {"\n 6", "folder\n/inside\r\n.txt 6", "line\nbreak.txt 6"},
       {},
       {}},
  };
}

TEST(HostileTree, SpecialEntriesInEveryEngine) {
  for (const SpecialCase& c : SpecialCases()) {
#ifdef _WIN32
    if (c.posix_only) continue;
#endif
    for (const Engine& engine : kEngines) {
      SCOPED_TRACE(std::string(c.label) + ", " + engine.label);
      // A fresh tree for each run: some cases change their files.
      FixtureTree t;
      t.File("plain.txt", "needle");
      c.make(t);
      WatchedFs fs;
      if (c.on_read) {
        fs.on_read = [&](std::string_view name, int reads) { c.on_read(t, name, reads); };
      }
      const Outcome got = Search(fs, t.root(), c.criteria, engine);
      EXPECT_EQ(got.error, "");
      EXPECT_EQ(got.rows, c.rows);
      const std::multiset<std::string> opened = fs.Opened();
      for (const std::string& name : c.never_opened) {
        EXPECT_EQ(opened.count(name), 0u) << name << " was opened";
      }
    }
  }
}

// Content search, a file deleted just before its content test opens it, by each engine.
// Without a size bound no stat comes before the open, and the file is passed over as one
// that was gone at its stat; with a bound its stat came first, and the failed open is the
// run's error.
TEST(HostileTree, AFileGoneBeforeItsOpen) {
#ifdef _WIN32
  GTEST_SKIP() << "the listing gives the stat there: the open always fails after it";
#endif
  struct Case {
    const char* label;
    std::string max_size;
    bool error;
  } cases[] = {
      {"no size bound", "", false},
      {"a largest size", "100", true},
  };
  for (const Engine& engine : kEngines) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(engine.label) + ", " + c.label);
      FixtureTree t;
      t.File("plain.txt", "needle");
      t.File("gone.txt", "needle");
      WatchedFs fs;
      fs.before_file_open = [&](std::string_view name) {
        std::error_code ec;  // nothing may throw through the engine's open
        if (name == "gone.txt") fs::remove(FsPath(t.Path("gone.txt")), ec);
      };
      const Outcome got = Search(fs, t.root(), {"", "", c.max_size, "", "needle"}, engine);
      if (c.error) {
        EXPECT_NE(got.error.find("gone.txt"), std::string::npos) << got.error;
      } else {
        EXPECT_EQ(got.error, "");
        EXPECT_EQ(got.rows, std::vector<std::string>{"plain.txt 6"});
      }
    }
  }
}

// Another thread creates, renames and deletes files and folders among the files that
// stay; every one of those is found, once, and the run ends without an error.
class Churn {
 public:
  // on_demand: one change per AwaitChange() instead of changes as fast as they come.
  Churn(const FixtureTree& t, std::vector<std::string> folders, uint32_t seed, bool on_demand)
      : t_(t), folders_(std::move(folders)), rng_(seed), on_demand_(on_demand) {
    thread_ = std::thread([this] { Loop(); });
  }
  ~Churn() {
    stop_ = true;
    thread_.join();
  }
  int changes() const { return changes_; }
  // Waits until the tree has changed once more, so that a run meets changes however
  // the threads are scheduled.
  void AwaitChange() {
    const int seen = changes_;
    if (on_demand_) ++wanted_;
    while (changes_ == seen) std::this_thread::yield();
  }

 private:
  void Loop() {
    while (!stop_) {
      if (on_demand_ && wanted_ == changes_) {
        std::this_thread::yield();
        continue;
      }
      Change();
      ++changes_;
      std::this_thread::yield();
    }
  }

  void Change() {
    std::error_code ec;
    const std::string& folder = folders_[Below(folders_.size())];
    const fs::path base = FsPath(t_.Path(folder));
    const std::string name = "churn" + std::to_string(Below(6));
    const fs::path path = base / name;
    switch (Below(6)) {
      case 0: std::ofstream(path, std::ios::binary) << "needle churn"; break;
      case 1:
        fs::create_directories(path / "inner", ec);
        std::ofstream(path / "inner" / "churn.txt", std::ios::binary) << "needle";
        std::ofstream(path / "churn.txt", std::ios::binary) << "needle";
        break;
      case 2:
      case 3: fs::rename(path, base / ("churn" + std::to_string(Below(6))), ec); break;
      case 4: fs::remove_all(path, ec); break;
      case 5:
        // Moves a churn entry to another folder of the tree.
        fs::rename(path, FsPath(t_.Path(folders_[Below(folders_.size())])) / name, ec);
        break;
    }
  }

  std::size_t Below(std::size_t n) {
    return std::uniform_int_distribution<std::size_t>(0, n - 1)(rng_);
  }

  const FixtureTree& t_;
  std::vector<std::string> folders_;
  std::mt19937 rng_;
  std::atomic<bool> stop_{false};
  const bool on_demand_;
  std::atomic<int> changes_{0};
  std::atomic<int> wanted_{0};
  std::thread thread_;
};

// A folder in memory (/dev/shm) where there is one: thousands of changes to a tree on a
// disk wait for its journal.
std::string MemoryFolder() {
#ifndef _WIN32
  std::error_code ec;
  if (fs::is_directory("/dev/shm", ec) && access("/dev/shm", W_OK | X_OK) == 0) return "/dev/shm";
#endif
  return fs::temp_directory_path().string();
}

TEST(HostileTree, FilesThatStayAreFoundWhileTheTreeChanges) {
#ifdef _WIN32
  // Under wine every change of the tree is a round trip to wine's one server process, and
  // a thread changing the tree without pause crowds out the walk's own calls (four runs
  // per engine took 188 s on two busy cores). There the tree changes once before each
  // folder is listed, which still puts a change between every two listings of a run.
  constexpr bool kOnDemand = true;
  constexpr int kRuns = 4;
#else
  constexpr bool kOnDemand = false;
  constexpr int kRuns = 20;
#endif
  FixtureTree t(MemoryFolder());
  std::vector<std::string> folders = {""};
  std::vector<std::string> stay;
  for (int i = 0; i < 4; ++i) {
    std::string folder = "s" + std::to_string(i);
    for (int depth = 0; depth < 4; ++depth) {
      folders.push_back(folder);
      for (int f = 0; f < 3; ++f) {
        const std::string file = folder + "/stable" + std::to_string(depth) + std::to_string(f);
        t.File(file + ".txt", "a needle that stays");
        stay.push_back(file + ".txt 19");
      }
      folder += "/n" + std::to_string(depth);
    }
  }
  std::sort(stay.begin(), stay.end());
  // Name runs take every file, the churning ones too; content runs only open the files
  // that stay (the others might vanish between their stat and their open, which ends a
  // run with an error by design).
  const Criteria searches[] = {{"", "", "", "", ""}, {"stable", "", "", "", "needle"}};
  const uint32_t seed = std::random_device()();
  SCOPED_TRACE("seed " + std::to_string(seed));
  Churn churn(t, folders, seed, kOnDemand);
  for (const Engine& engine : kEngines) {
    for (int run = 0; run < kRuns; ++run) {
      const Criteria& criteria = searches[run % 2];
      SCOPED_TRACE(std::string(engine.label) + ", run " + std::to_string(run));
      WatchedFs fs;
      // Each folder that stays is listed after one more change.
      fs.before_open = [&churn](std::string_view name) {
        if (name.find("churn") == std::string_view::npos && name != "inner") churn.AwaitChange();
      };
      const Outcome got = Search(fs, t.root(), criteria, engine);
      EXPECT_EQ(got.error, "");
      std::map<std::string, int> found;
      for (const std::string& row : got.rows) ++found[row];
      for (const std::string& row : stay) EXPECT_EQ(found[row], 1) << row;
      for (const std::string& name : fs.Opened()) {
        EXPECT_TRUE(name.starts_with("stable")) << name << " was opened";
      }
    }
  }
  std::cout << "the tree changed " << churn.changes() << " times during the runs\n";
  EXPECT_GE(churn.changes(), kRuns * 4 * static_cast<int>(folders.size()));
}

#ifndef _WIN32
// Runs the current test again as the user nobody when this process is root (whom rights
// do not stop); true when the caller is to run the test's body itself.
bool RunsHereAsUnprivileged() {
  if (std::getenv("KREVONA_UNPRIVILEGED_CHILD")) return true;
  if (geteuid() != 0) return true;
  const char* setpriv = nullptr;
  for (const char* p : {"/usr/bin/setpriv", "/bin/setpriv"}) {
    if (access(p, X_OK) == 0) setpriv = p;
  }
  if (!setpriv) {
    std::cout << "skipped: root without setpriv cannot test rights\n";
    return false;
  }
  // A copy of this program where nobody may run it: the build folder may be private.
  FixtureTree copy;
  chmod(copy.root().c_str(), 0755);
  const std::string program = copy.Path("krevona_tests");
  fs::copy_file("/proc/self/exe", program);
  chmod(program.c_str(), 0755);
  const ::testing::TestInfo* info = ::testing::UnitTest::GetInstance()->current_test_info();
  const std::string filter =
      std::string("--gtest_filter=") + info->test_suite_name() + "." + info->name();
  const testing::RunResult r = testing::RunProgram(
      {setpriv, "--reuid=65534", "--regid=65534", "--clear-groups", program, filter},
      {"KREVONA_UNPRIVILEGED_CHILD=1"});
  EXPECT_EQ(r.exit_code, 0) << r.out << r.err;
  EXPECT_NE(r.out.find("[  PASSED  ] 1 test"), std::string::npos) << r.out << r.err;
  return false;
}
#endif

// Folders that may not be listed (no read right), not entered (no execute right) or
// neither, and a file that may not be read: their files are passed over, the rest is
// found and the run ends without an error. The search runs as an unprivileged user.
TEST(HostileTree, FoldersWithoutRightsArePassedOver) {
  SKIP_ON_WINDOWS("rights bits");
#ifndef _WIN32
  if (!RunsHereAsUnprivileged()) return;
  FixtureTree t;
  t.File("open/a.txt", "needle");
  t.File("open/locked.txt", "needle");
  t.File("no-read/hidden.txt", "needle");
  t.File("no-exec/x.txt", "needle");
  t.File("no-exec/sub/y.txt", "needle");
  t.File("none/z.txt", "needle");
  t.File("none-below/deeper/w.txt", "needle");
  ASSERT_EQ(chmod(t.Path("open/locked.txt").c_str(), 0), 0);
  ASSERT_EQ(chmod(t.Path("no-read").c_str(), 0311), 0);
  ASSERT_EQ(chmod(t.Path("no-exec").c_str(), 0644), 0);
  ASSERT_EQ(chmod(t.Path("none").c_str(), 0), 0);
  ASSERT_EQ(chmod(t.Path("none-below/deeper").c_str(), 0), 0);
  struct Case {
    Criteria criteria;
    std::vector<std::string> rows;
  } const cases[] = {
      // A file that cannot be read still has a name and a size.
      {{"", "", "", "", ""}, {"open/a.txt 6", "open/locked.txt 6"}},
      {{"", "", "", "locked", "needle"}, {"open/a.txt 6"}},
  };
  for (const Case& c : cases) {
    for (const Engine& engine : kEngines) {
      SCOPED_TRACE(std::string(engine.label) + ", needle \"" + c.criteria.needle + "\"");
      WatchedFs fs;
      const Outcome got = Search(fs, t.root(), c.criteria, engine);
      EXPECT_EQ(got.error, "");
      EXPECT_EQ(got.rows, c.rows);
    }
  }
  // A file that cannot be opened for its content ends the run, naming it.
  WatchedFs fs;
  const Outcome got = Search(fs, t.root(), {"locked", "", "", "", "needle"}, kEngines[2]);
  EXPECT_EQ(got.error, "Unable to open file \"" + t.Path("open/locked.txt") +
                           "\": " + testing::SystemReason(testing::Failure::kPermissionDenied));
#endif
}

}  // namespace
}  // namespace krevona
