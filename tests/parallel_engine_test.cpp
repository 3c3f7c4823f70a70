// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 Krevona File Finder developers
// The parallel search against the sequential walk: the same rows in the same order, the
// same run-ending error after the same rows, a prefix after a stop, the texts current
// at each file deciding it, with small and large look-ahead bounds.
#include "search/parallel_engine.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <functional>
#include <string>
#include <system_error>
#include <thread>
#include <vector>

#include "search/content_matcher.h"
#include "search/engine_choice.h"
#include "search/look_ahead.h"
#include "tests/fixed_clock.h"
#include "tests/fixture_tree.h"
#include "tests/run_recorders.h"

namespace krevona {
namespace {

using testing::FixedClock;
using testing::FixtureTree;
using testing::PumpFn;
using testing::RowTexts;

// The system's file system, except that files whose names start with "locked" cannot
// be opened (as a test may run as root, rights cannot do that), files whose names start
// with "exhausting" cannot be opened for want of handles, and that every read of a file
// whose name starts with "big" calls on_big_read (from whichever thread).
class GuardedFs final : public FileSystem {
 public:
  std::function<void()> on_big_read;
  // Called before every folder open, from whichever thread opens.
  std::function<void()> before_open;
  bool cold = false;  // every file's bytes are said to be on the disk
  // Folder opens that succeed before every further one fails as out of handles; -1: all.
  std::atomic<int> opens_left{-1};
  std::atomic<int> opens{0};

  Result<std::unique_ptr<Folder>> OpenFolder(const std::string& path) override {
    if (OutOfHandles()) return Status::ResourceExhausted("Too many open files", path);
    return Wrap(SystemFileSystem().OpenFolder(path));
  }

 private:
  class Reader final : public FileReader {
   public:
    Reader(std::unique_ptr<FileReader> inner, const std::function<void()>* hook, bool cold)
        : inner_(std::move(inner)), hook_(hook), cold_(cold) {}
    std::ptrdiff_t Read(void* buf, std::size_t n) override {
      if (hook_ && *hook_) (*hook_)();
      return inner_->Read(buf, n);
    }
    std::ptrdiff_t ReadCached(void* buf, std::size_t n) override {
      return cold_ ? kNotCached : Read(buf, n);
    }
    int64_t Size() override { return inner_->Size(); }

   private:
    std::unique_ptr<FileReader> inner_;
    const std::function<void()>* hook_;
    bool cold_;
  };

  class Dir final : public Folder {
   public:
    Dir(std::unique_ptr<Folder> inner, GuardedFs& fs) : inner_(std::move(inner)), fs_(fs) {}
    bool Next(DirEntry& e) override { return inner_->Next(e); }
    bool Stat(std::string_view name, FileInfo& info) override { return inner_->Stat(name, info); }
    Result<std::unique_ptr<Folder>> OpenSub(std::string_view name) override {
      if (fs_.OutOfHandles()) {
        return Status::ResourceExhausted("Too many open files", std::string(name));
      }
      return fs_.Wrap(inner_->OpenSub(name));
    }
    Result<std::unique_ptr<FileReader>> OpenFile(std::string_view name) override {
      if (name.starts_with("locked")) return Status::Failure("Permission denied");
      if (name.starts_with("exhausting")) {
        return Status::ResourceExhausted("Too many open files", std::string(name));
      }
      auto reader = inner_->OpenFile(name);
      if (!reader.ok()) return reader;
      return std::unique_ptr<FileReader>(
          std::make_unique<Reader>(std::move(reader).value(),
                                   name.starts_with("big") ? &fs_.on_big_read : nullptr, fs_.cold));
    }
    FolderId Id() const override { return inner_->Id(); }

   private:
    std::unique_ptr<Folder> inner_;
    GuardedFs& fs_;
  };

  bool OutOfHandles() {
    if (before_open) before_open();
    ++opens;
    int left = opens_left.load();
    while (left >= 0) {
      if (left == 0) return true;
      if (opens_left.compare_exchange_weak(left, left - 1)) break;
    }
    return false;
  }

  Result<std::unique_ptr<Folder>> Wrap(Result<std::unique_ptr<Folder>> f) {
    if (!f.ok()) return f;
    return std::unique_ptr<Folder>(std::make_unique<Dir>(std::move(f).value(), *this));
  }
};

// What a run gave: its rows, the message of the error that ended it, and with keep_going
// the files passed over ("path: reason"), in the order reported.
struct Outcome {
  std::vector<std::string> rows;
  std::string error;
  std::vector<std::string> skipped;
};

class SkipList final : public SkippedFiles {
 public:
  std::vector<std::string> files;
  void FileSkipped(const std::string& path, const std::string& reason) override {
    files.push_back(path + ": " + reason);
  }
};

struct Search {
  FixedCriteria criteria;
  ContentSearch content;
  int threads = 1;
  LookAheadLimits limits;
  bool keep_going = false;
  ThreadStarter start_thread;
  std::function<void(const WalkProgress&, Search&)> on_pump;
  GuardedFs fs;
  FixedClock clock;
  RunControl run{clock};

  int workers_used = 0;

  // This search made the same as `other`'s, on `threads` workers within `limits`.
  void SameAs(const Search& other, int workers, const LookAheadLimits& bounds) {
    criteria = other.criteria;
    content = other.content;
    threads = workers;
    limits = bounds;
  }

  Outcome Run(const std::string& start) {
    Outcome out;
    RowTexts sink;
    PumpFn hooks;
    hooks.fn = [&](const WalkProgress& p) {
      if (on_pump) on_pump(p, *this);
    };
    SkipList skips;
    EngineSetup setup{fs, criteria, sink, run, &hooks, {}, threads, limits};
    if (keep_going) setup.skipped = &skips;
    setup.start_thread = start_thread;
    if (content.mode != smNameOnly) {
      setup.make_content = [this] { return std::make_unique<ContentMatcher>(content); };
    }
    ChosenSearchEngine engine(std::move(setup));
    run.Start();
    try {
      engine.SearchDir(start, true);
    } catch (const std::exception& e) {
      out.error = e.what();
    }
    out.rows = std::move(sink.rows);
    out.skipped = std::move(skips.files);
    workers_used = engine.workers_used();
    return out;
  }
};

std::string Utf16(std::string_view ascii, bool big_endian) {
  std::string out;
  for (char c : ascii) {
    out += big_endian ? std::string{'\0', c} : std::string{c, '\0'};
  }
  return out;
}

// A tree with what makes walks differ: nested and deep folders, links to folders and
// files, a loop, a dangling link, a FIFO, empty files and hits in several encodings.
void Grow(FixtureTree& t) {
  for (int i = 0; i < 60; ++i) {
    const std::string folder = "d" + std::to_string(i % 7) + "/e" + std::to_string(i % 3);
    std::string body(static_cast<std::size_t>(i * 997 % 50000), 'x');
    if (i % 5 == 0) body += "needle";
    if (i % 7 == 0) body += "NeEdLe";
    if (i % 11 == 0) body += Utf16("needle", i % 2 == 0);
    t.File(folder + "/file" + std::to_string(i) + (i % 4 == 0 ? ".txt" : ".dat"), body);
  }
  std::string deep = "deep";
  for (int level = 0; level < 40; ++level) deep += "/l" + std::to_string(level);
  t.File(deep + "/bottom.txt", "needle at the bottom");
  t.File("empty.txt");
  // Links and FIFOs where the system can make them (Windows under wine makes neither).
  if (testing::CanMakeLinks()) {
    t.Link("d1/to-d2", "../d2");
    t.Link("d3/e1/loop", "../..");
    t.Link("file-link.txt", "d0/e0/file0.txt");
    t.Link("dangling.txt", "nowhere");
  }
#ifndef _WIN32
  t.Fifo("d4/pipe.txt");
#endif
}

ContentSearch Content(SearchMode mode) {
  ContentSearch c;
  c.mode = mode;
  switch (mode) {
    case smPlain: c.code_page_needle = "needle"; break;
    case smIgnoreCase: c.code_page_needle = "needle", c.code_page_needle_upper = "NEEDLE"; break;
    case smUnicode:
      c.code_page_needle = Utf16("needle", true);
      c.utf16le_needle = Utf16("needle", false);
      c.utf8_needle = "needle";
      break;
    default: break;
  }
  return c;
}

// The bounds the parallel runs are tried with: the defaults, and the smallest, which
// allow one listing ahead, one kept folder handle and one worker.
std::vector<std::pair<int, LookAheadLimits>> ParallelForms() {
  LookAheadLimits tiny;
  tiny.max_entries = 1;
  tiny.max_bytes = 1;
  tiny.max_open_folders = 1;
  tiny.reads_in_flight = 1;
  return {{2, {}}, {8, {}}, {2, tiny}};
}

bool IsPrefix(const std::vector<std::string>& part, const std::vector<std::string>& whole) {
  return part.size() <= whole.size() && std::equal(part.begin(), part.end(), whole.begin());
}

TEST(ParallelSearch, SameRowsInTheSameOrderAsTheSequentialWalk) {
  FixtureTree t;
  Grow(t);
  struct Case {
    const char* name;
    const char* min_size;
    const char* exclude;
    SearchMode mode;
  } const cases[] = {
      {"", "", "", smNameOnly},           {".txt", "", "", smNameOnly}, {"", "", "", smPlain},
      {"file", "100", "3", smIgnoreCase}, {"", "", ".dat", smUnicode},  {"[0-4]", "", "", smPlain},
  };
  for (const Case& c : cases) {
    Search sequential;
    sequential.criteria.name = c.name;
    sequential.criteria.min_size = c.min_size;
    sequential.criteria.exclude = c.exclude;
    sequential.content = Content(c.mode);
    const Outcome expected = sequential.Run(t.root());
    ASSERT_FALSE(expected.rows.empty()) << c.name;
    for (const auto& [threads, limits] : ParallelForms()) {
      Search parallel;
      parallel.SameAs(sequential, threads, limits);
      const Outcome got = parallel.Run(t.root());
      EXPECT_EQ(got.rows, expected.rows)
          << "name " << c.name << ", mode " << c.mode << ", threads " << threads;
      EXPECT_EQ(got.error, "");
    }
  }
}

// A folder longer than one listing worker stats by itself: its stats are shared out
// among the workers, and the rows, their order and a stopped run's rows stay the
// sequential walk's.
TEST(ParallelSearch, AFolderOfManyFilesGivesTheSequentialRows) {
  FixtureTree t;
  const uint32_t count = 2 * LookAhead::kStatChunk + 100;
  for (uint32_t i = 0; i < count; ++i) {
    t.File("many/f" + std::to_string(i) + (i % 3 == 0 ? ".txt" : ".dat"),
           i % 5 == 0 ? "needle" : "");
  }
  t.File("next/last.txt", "needle");
  struct Case {
    const char* name;
    SearchMode mode;
    std::size_t stop_after;  // rows; 0 for a whole run
  } const cases[] = {
      {"", smNameOnly, 0},
      {".txt", smNameOnly, 0},
      {".txt", smPlain, 0},
      {"", smNameOnly, 5000},
  };
  for (const Case& c : cases) {
    Search sequential;
    sequential.criteria.name = c.name;
    sequential.content = Content(c.mode);
    const Outcome all = sequential.Run(t.root());
    ASSERT_GT(all.rows.size(), c.stop_after);
    std::vector<std::string> expected = all.rows;
    if (c.stop_after) expected.resize(c.stop_after);
    for (const auto& [threads, limits] : ParallelForms()) {
      Search parallel;
      parallel.SameAs(sequential, threads, limits);
      if (c.stop_after) {
        parallel.on_pump = [&](const WalkProgress& p, Search& s) {
          if (static_cast<std::size_t>(p.hits) >= c.stop_after) s.run.Stop();
        };
      }
      const Outcome got = parallel.Run(t.root());
      EXPECT_EQ(got.rows, expected) << "name " << c.name << ", mode " << c.mode << ", threads "
                                    << threads << ", stop after " << c.stop_after;
      EXPECT_EQ(got.error, "");
    }
  }
}

// Scans that find the bytes on the disk (a cold cache) start the cold-cache workers,
// which change nothing in the rows; a warm cache keeps the first workers.
TEST(ParallelSearch, ACacheThatMissesStartsMoreWorkersWithTheSameRows) {
  FixtureTree t;
  Grow(t);
  Search sequential;
  sequential.content = Content(smPlain);
  const Outcome expected = sequential.Run(t.root());
  for (const bool cold : {false, true}) {
    Search parallel;
    parallel.content = sequential.content;
    parallel.fs.cold = cold;
    parallel.threads = 2;
    parallel.limits.reads_in_flight = 2;
    parallel.limits.cold_reads_in_flight = 6;
    const Outcome got = parallel.Run(t.root());
    EXPECT_EQ(got.rows, expected.rows) << "cold " << cold;
    EXPECT_EQ(got.error, "");
    EXPECT_EQ(parallel.workers_used, cold ? 6 : 2);
  }
}

// Worker threads that the system does not start (no memory for another stack, a limit
// on threads), at the start or when a cold cache asks for more: the run goes on with
// those that started, or as the one-thread walk when none did, with the same rows.
TEST(ParallelSearch, WorkersThatCannotStartLeaveTheRowsAsTheyAre) {
  FixtureTree t;
  Grow(t);
  for (const SearchMode mode : {smNameOnly, smPlain}) {
    Search sequential;
    sequential.content = Content(mode);
    const Outcome expected = sequential.Run(t.root());
    for (const int startable : {0, 1, 3, 9}) {
      for (const bool cold : {false, true}) {
        Search parallel;
        parallel.content = sequential.content;
        parallel.fs.cold = cold;
        parallel.threads = 8;
        parallel.limits.cold_reads_in_flight = 12;
        int started = 0;  // the walk's thread starts them all
        parallel.start_thread = [&started, startable](std::function<void()> body) {
          if (started == startable) {
            throw std::system_error(
                std::make_error_code(std::errc::resource_unavailable_try_again));
          }
          ++started;
          return std::thread(std::move(body));
        };
        const Outcome got = parallel.Run(t.root());
        const std::string where = "mode " + std::to_string(mode) + ", " +
                                  std::to_string(startable) + " threads, cold " +
                                  std::to_string(cold);
        EXPECT_EQ(got.rows, expected.rows) << where;
        EXPECT_EQ(got.error, "") << where;
        // 8 at the start; a cold content search asks for 12.
        const int wanted = cold && mode == smPlain ? 12 : 8;
        EXPECT_EQ(parallel.workers_used, std::min(startable, wanted)) << where;
      }
    }
  }
}

// Folders that cannot be opened for want of handles, wherever the run is (listing a
// folder, or reopening one for its stats and scans under the smallest bounds): the run
// ends with the system's message and a prefix of the rows, or has them all; it never
// passes over a folder in silence.
TEST(ParallelSearch, RunningOutOfHandlesIsAnErrorNeverAGap) {
  FixtureTree t;
  Grow(t);
  for (const SearchMode mode : {smNameOnly, smPlain}) {
    Search sequential;
    sequential.content = Content(mode);
    const Outcome expected = sequential.Run(t.root());
    for (const auto& [threads, limits] : ParallelForms()) {
      Search counting;
      counting.content = sequential.content;
      counting.threads = threads;
      counting.limits = limits;
      counting.Run(t.root());
      const int opens = counting.fs.opens.load();
      int errors = 0;
      for (int budget = 0; budget < opens; budget += 1 + budget / 16) {
        Search parallel;
        parallel.content = sequential.content;
        parallel.threads = threads;
        parallel.limits = limits;
        parallel.fs.opens_left = budget;
        const Outcome got = parallel.Run(t.root());
        const std::string where = "mode " + std::to_string(mode) + ", threads " +
                                  std::to_string(threads) + ", opens " + std::to_string(budget);
        EXPECT_TRUE(IsPrefix(got.rows, expected.rows)) << where;
        if (got.rows.size() < expected.rows.size()) {
          EXPECT_NE(got.error.find("Too many open files"), std::string::npos) << where;
        }
        errors += !got.error.empty();
      }
      EXPECT_GT(errors, 0);
    }
  }
}

TEST(ParallelSearch, FileThatCannotBeOpenedEndsTheRunAtTheSamePoint) {
  FixtureTree t;
  Grow(t);
  t.File("d2/e1/locked.txt", "needle");
  t.File("d5/locked-too.txt", "needle");
  Search sequential;
  sequential.content = Content(smPlain);
  const Outcome expected = sequential.Run(t.root());
  ASSERT_EQ(expected.error.find("Unable to open file \""), 0u) << expected.error;
  EXPECT_NE(expected.error.find(testing::kSep + "locked"), std::string::npos);
  EXPECT_NE(expected.error.find("\": Permission denied"), std::string::npos);
  for (const auto& [threads, limits] : ParallelForms()) {
    Search parallel;
    parallel.content = sequential.content;
    parallel.threads = threads;
    parallel.limits = limits;
    const Outcome got = parallel.Run(t.root());
    EXPECT_EQ(got.error, expected.error);
    EXPECT_EQ(got.rows, expected.rows);
  }

  // Files the walk itself does not test are never its error, whatever ran ahead.
  Search skipping;
  skipping.content = Content(smPlain);
  skipping.criteria.exclude = "locked";
  skipping.threads = 2;
  EXPECT_EQ(skipping.Run(t.root()).error, "");
}

// Keep going: a file that cannot be opened is reported, is not a row, and the run goes
// on; the engines report the same files in the same order and give the same rows, which
// are those of a run that never met the files. Out of handles is still an error that
// ends the run at the same point.
TEST(ParallelSearch, KeepGoingReportsTheSameFilesInTheSameOrder) {
  FixtureTree t;
  Grow(t);
  t.File("d2/e1/locked.txt", "needle");
  t.File("d5/locked-too.txt", "needle");
  t.File("deep/l0/l1/locked-deep.txt", "needle");
  Search without;
  without.content = Content(smPlain);
  without.criteria.exclude = "locked";
  const Outcome unmet = without.Run(t.root());

  Search sequential;
  sequential.content = Content(smPlain);
  sequential.keep_going = true;
  const Outcome expected = sequential.Run(t.root());
  EXPECT_EQ(expected.error, "");
  EXPECT_EQ(expected.rows, unmet.rows);
  ASSERT_EQ(expected.skipped.size(), 3u);
  for (const std::string& skip : expected.skipped) {
    EXPECT_EQ(skip.rfind(t.root() + testing::kSep, 0), 0u) << skip;
    EXPECT_NE(skip.find(testing::kSep + "locked"), std::string::npos) << skip;
    EXPECT_EQ(skip.substr(skip.size() - 19), ": Permission denied") << skip;
  }
  for (const auto& [threads, limits] : ParallelForms()) {
    Search parallel;
    parallel.content = sequential.content;
    parallel.keep_going = true;
    parallel.threads = threads;
    parallel.limits = limits;
    const Outcome got = parallel.Run(t.root());
    EXPECT_EQ(got.error, "") << threads;
    EXPECT_EQ(got.rows, expected.rows) << threads;
    EXPECT_EQ(got.skipped, expected.skipped) << threads;
  }

  // Running out of handles for a file ends the run even so, after the same rows.
  t.File("d3/exhausting.txt", "needle");
  Search ending;
  ending.content = Content(smPlain);
  ending.keep_going = true;
  const Outcome ended = ending.Run(t.root());
  EXPECT_NE(ended.error.find("exhausting.txt\": Too many open files"), std::string::npos)
      << ended.error;
  EXPECT_TRUE(IsPrefix(ended.rows, expected.rows));
  for (const auto& [threads, limits] : ParallelForms()) {
    Search parallel;
    parallel.content = ending.content;
    parallel.keep_going = true;
    parallel.threads = threads;
    parallel.limits = limits;
    const Outcome got = parallel.Run(t.root());
    EXPECT_EQ(got.error, ended.error) << threads;
    EXPECT_EQ(got.rows, ended.rows) << threads;
    EXPECT_EQ(got.skipped, ended.skipped) << threads;
  }
}

TEST(ParallelSearch, StopLeavesAPrefixOfTheSequentialRows) {
  FixtureTree t;
  Grow(t);
  Search sequential;
  sequential.content = Content(smIgnoreCase);
  const Outcome all = sequential.Run(t.root());
  ASSERT_GT(all.rows.size(), 8u);
  for (std::size_t stop_after : {std::size_t{0}, std::size_t{1}, std::size_t{5}}) {
    for (const auto& [threads, limits] : ParallelForms()) {
      Search parallel;
      parallel.content = sequential.content;
      parallel.threads = threads;
      parallel.limits = limits;
      parallel.on_pump = [&](const WalkProgress& p, Search& s) {
        if (static_cast<std::size_t>(p.hits) >= stop_after) s.run.Stop();
      };
      const Outcome got = parallel.Run(t.root());
      EXPECT_EQ(got.rows,
                std::vector<std::string>(all.rows.begin(), all.rows.begin() + stop_after));
    }
  }
}

// The start folder's listing fails (out of handles) only after the run was stopped: the
// run ends with no rows, and with that error or none, whichever the walk met first; it
// never reads the worker's error before the worker has published it (ThreadSanitizer
// reports that race).
TEST(ParallelSearch, StopWhileTheListingFails) {
  FixtureTree t;
  Grow(t);
  for (const auto& [threads, limits] : ParallelForms()) {
    Search parallel;
    parallel.threads = threads;
    parallel.limits = limits;
    parallel.fs.opens_left = 0;
    parallel.fs.before_open = [&parallel] {
      while (!parallel.run.Stopped()) std::this_thread::yield();
    };
    parallel.on_pump = [](const WalkProgress&, Search& s) { s.run.Stop(); };
    const Outcome got = parallel.Run(t.root());
    EXPECT_TRUE(got.rows.empty());
    if (!got.error.empty()) {
      EXPECT_NE(got.error.find("Too many open files"), std::string::npos) << got.error;
    }
  }
}

TEST(ParallelSearch, StopDuringTheScanOfALargeFile) {
  FixtureTree t;
  t.File("a/first.txt", "needle");
  t.FileOfSize("a/big.bin", 8 << 20);
  t.File("b/after.txt", "needle");
  Search parallel;
  parallel.content = Content(smPlain);
  parallel.threads = 2;
  std::atomic<int> reads{0};
  // The stop comes in the middle of the large file, as from a signal.
  parallel.fs.on_big_read = [&] {
    if (++reads == 3) parallel.run.Stop();
  };
  const Outcome got = parallel.Run(t.root());
  Search sequential;
  sequential.content = parallel.content;
  const Outcome all = sequential.Run(t.root());
  EXPECT_TRUE(IsPrefix(got.rows, all.rows));
  EXPECT_LT(reads.load(), (8 << 20) / static_cast<int>(kScanBlock));  // the scan ended early
}

TEST(ParallelSearch, EachFileIsDecidedWithTheTextsOfItsTurn) {
  FixtureTree t;
  Grow(t);
  // The texts change while the run goes on, as the window's fields can: the workers
  // have by then done work with the old ones.
  auto changes = [](const WalkProgress& p, Search& s) {
    if (p.entries == 20) s.criteria.name = "1";
    if (p.entries == 45) s.criteria.min_size = "20000";
    if (p.entries == 70) s.criteria.exclude = "2";
    if (p.entries == 90) s.criteria.name = "";
  };
  for (SearchMode mode : {smNameOnly, smPlain}) {
    Search sequential;
    sequential.content = Content(mode);
    sequential.on_pump = changes;
    const Outcome expected = sequential.Run(t.root());
    for (const auto& [threads, limits] : ParallelForms()) {
      Search parallel;
      parallel.content = sequential.content;
      parallel.threads = threads;
      parallel.limits = limits;
      parallel.on_pump = changes;
      EXPECT_EQ(parallel.Run(t.root()).rows, expected.rows) << "mode " << mode;
    }
  }
}

}  // namespace
}  // namespace krevona
