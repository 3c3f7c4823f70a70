// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 Krevona File Finder developers
// Many runs stopped at random moments: by another thread (as the command-line finder's
// signal handler does) after a random delay, or by the pump at a random entry (as the
// window's Stop button does). Every run must end soon after the stop with a prefix of the
// rows of the whole run, for the one-thread walk and the parallel search, name and content
// searches, and the window's form of the parallel search (as many threads as cores, the
// pump, fields edited during the run). Built for ThreadSanitizer, which sees the races
// these runs would have; hangs meet the test's timeout.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "search/content_matcher.h"
#include "search/engine_choice.h"
#include "tests/fixed_clock.h"
#include "tests/fixture_tree.h"
#include "tests/run_recorders.h"

namespace krevona {
namespace {

using testing::FixedClock;
using testing::FixtureTree;
using testing::PumpFn;
using testing::RowTexts;

// Folders three deep with small files, and some files of several scan blocks with the
// needle in their last block, so that content runs spend time inside scans too.
void Grow(FixtureTree& t) {
  for (int i = 0; i < 160; ++i) {
    const std::string folder =
        "d" + std::to_string(i % 5) + "/e" + std::to_string(i % 4) + "/f" + std::to_string(i % 2);
    std::string body(static_cast<std::size_t>(i * 131 % 3000), 'x');
    if (i % 3 == 0) body += "needle";
    t.File(folder + "/file" + std::to_string(i) + ".txt", body);
  }
  for (int i = 0; i < 8; ++i) {
    std::string body(kScanBlock * 6 + 17 * static_cast<std::size_t>(i), 'y');
    if (i % 2 == 0) body += "needle";
    t.File("d" + std::to_string(i % 5) + "/big" + std::to_string(i) + ".bin", body);
  }
}

// How a run is set up; the reference is the one-thread walk with the same criteria and
// the same edits.
struct Form {
  const char* label;
  int threads;  // 1: the one-thread walk; 0: as many as the window takes (the cores)
  bool tiny_bounds;
  bool content;
  bool edits;  // the fields change during the run, as the window's can
};

struct Outcome {
  std::vector<std::string> rows;
  std::string error;
  int pumps_after_stop = 0;  // pumps that found the run stopped already
};

// How a run is stopped: not at all, by another thread after `delay`, or by the pump at
// the entry `at_entry`.
struct StopPlan {
  enum Kind { kNone, kThread, kPump } kind = kNone;
  std::chrono::microseconds delay{0};
  int64_t at_entry = 0;
};

Outcome RunOnce(const std::string& root, const Form& form, int threads, const StopPlan& plan) {
  FixedCriteria criteria;
  ContentSearch content;
  if (form.content) {
    content.mode = smPlain;
    content.code_page_needle = "needle";
  }
  FixedClock clock;
  RunControl run(clock);
  RowTexts sink;
  Outcome out;
  PumpFn hooks;
  hooks.fn = [&](const WalkProgress& p) {
    if (run.Stopped()) ++out.pumps_after_stop;
    if (form.edits) {
      // Deterministic by the entry, so that the reference run meets the same edits.
      if (p.entries == 40) criteria.name = "1";
      if (p.entries == 90) criteria.exclude = "3";
      if (p.entries == 150) criteria.name = "";
    }
    if (plan.kind == StopPlan::kPump && p.entries >= plan.at_entry) run.Stop();
  };
  LookAheadLimits limits;
  if (form.tiny_bounds) {
    limits.max_entries = 1;
    limits.max_bytes = 1;
    limits.max_open_folders = 1;
    limits.reads_in_flight = 1;
  }
  EngineSetup setup{SystemFileSystem(), criteria, sink, run, &hooks, {}, threads, limits};
  if (form.content) {
    setup.make_content = [&content] { return std::make_unique<ContentMatcher>(content); };
  }
  ChosenSearchEngine engine(std::move(setup));
  run.Start();
  std::thread stopper;
  if (plan.kind == StopPlan::kThread) {
    stopper = std::thread([&run, delay = plan.delay] {
      std::this_thread::sleep_for(delay);
      run.Stop();
    });
  }
  try {
    engine.SearchDir(root, true);
  } catch (const std::exception& e) {
    out.error = e.what();
  }
  if (stopper.joinable()) stopper.join();
  out.rows = std::move(sink.rows);
  return out;
}

bool IsPrefix(const std::vector<std::string>& part, const std::vector<std::string>& whole) {
  return part.size() <= whole.size() && std::equal(part.begin(), part.end(), whole.begin());
}

TEST(StopStress, EveryStoppedRunEndsSoonWithAPrefixOfTheWholeRun) {
  FixtureTree t;
  Grow(t);
  const Form forms[] = {
      {"one thread, names", 1, false, false, false},
      {"one thread, content", 1, false, true, false},
      {"two threads, names", 2, false, false, false},
      {"two threads, content", 2, false, true, false},
      {"two threads, smallest bounds, content", 2, true, true, false},
      {"the window's run, names", 0, false, false, true},
      {"the window's run, content", 0, false, true, true},
  };
  // Under wine every file call is a round trip to wine's server: with 24 runs the test
  // took 42 to 80 s there (1.5 s on Linux), near a test's time limit on a busy machine.
  // Fewer stopped runs there; the races are ThreadSanitizer's to find, on Linux.
#ifdef _WIN32
  constexpr int kRuns = 8;
#else
  constexpr int kRuns = 24;
#endif
  const uint32_t seed = std::random_device()();
  std::mt19937 rng(seed);
  SCOPED_TRACE("seed " + std::to_string(seed));
  for (const Form& form : forms) {
    SCOPED_TRACE(form.label);
    const int threads = form.threads > 0 ? form.threads : OnlineCores();
    const Outcome whole =
        RunOnce(t.root(), {form.label, 1, false, form.content, form.edits}, 1, {});
    ASSERT_EQ(whole.error, "");
    ASSERT_GT(whole.rows.size(), 20u);

    // The whole run of this form: the same rows, and how long it takes here, which
    // spreads the stops over the run (it is never checked).
    const auto started = std::chrono::steady_clock::now();
    const Outcome unstopped = RunOnce(t.root(), form, threads, {});
    const auto span = std::chrono::duration_cast<std::chrono::microseconds>(
        std::chrono::steady_clock::now() - started);
    EXPECT_EQ(unstopped.rows, whole.rows);
    EXPECT_EQ(unstopped.error, "");

    std::uniform_int_distribution<int64_t> delay(0, std::max<int64_t>(span.count(), 1));
    std::uniform_int_distribution<int64_t> entry(0, 400);
    for (int k = 0; k < kRuns; ++k) {
      StopPlan plan;
      if (k % 2 == 0) {
        plan.kind = StopPlan::kThread;
        plan.delay = std::chrono::microseconds(delay(rng));
      } else {
        plan.kind = StopPlan::kPump;
        plan.at_entry = entry(rng);
      }
      const Outcome got = RunOnce(t.root(), form, threads, plan);
      const std::string where =
          "run " + std::to_string(k) +
          (plan.kind == StopPlan::kThread
               ? ", stopped after " + std::to_string(plan.delay.count()) + " us"
               : ", stopped at entry " + std::to_string(plan.at_entry));
      EXPECT_EQ(got.error, "") << where;
      EXPECT_TRUE(IsPrefix(got.rows, whole.rows))
          << where << ": " << got.rows.size() << " rows, not a prefix of the whole run's "
          << whole.rows.size();
      // A stop is seen at the next pump: the walk then ends with at most one more (a
      // scan stopped inside a file pumps once, then the walk's next entry once).
      EXPECT_LE(got.pumps_after_stop, 2) << where;
    }
  }
}

}  // namespace
}  // namespace krevona
