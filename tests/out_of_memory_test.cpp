// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 Krevona File Finder developers
// Running out of memory at any allocation of a run, on the walk's thread or a worker's,
// once or from then on: the run gives every row, or ends with std::bad_alloc (or the
// error that says memory ran out) after a prefix of them. It never ends the program, as
// an exception that leaves a worker thread or a destructor would. And the command line's
// sorted print after such an error gives way to the message.
#include <gtest/gtest.h>

#include <algorithm>
#include <exception>
#include <string>
#include <utility>
#include <vector>

#include "cli/printer.h"
#include "cli/table_output.h"
#include "search/content_matcher.h"
#include "search/engine_choice.h"
#include "tests/failing_allocator.h"
#include "tests/fixed_clock.h"
#include "tests/fixture_tree.h"

namespace krevona {
namespace {

using testing::FailingAllocations;
using testing::FixedClock;
using testing::FixtureTree;

class Rows final : public ResultSink {
 public:
  std::vector<std::string> rows;
  void AddResultRow(const FoundFile& f) override {
    rows.push_back(std::string(f.folder) + "/" + std::string(f.name));
  }
};

struct Attempt {
  std::vector<std::string> rows;
  std::exception_ptr error;
  long allocations = 0;
};

// One run with allocation `nth` failing (and with `lasting` every one after it); nth < 0
// only counts them.
Attempt RunFailing(const std::string& root, int threads, const LookAheadLimits& limits,
                   const ContentSearch* content, long nth, bool lasting) {
  Attempt out;
  Rows sink;
  FixedCriteria criteria;
  criteria.name = "*.txt";
  FixedClock clock;
  RunControl run(clock);
  EngineSetup setup{SystemFileSystem(), criteria, sink, run, nullptr, {}, threads, limits};
  if (content) {
    setup.make_content = [content] { return std::make_unique<ContentMatcher>(*content); };
  }
  run.Start();
  {
    const FailingAllocations failing(nth, lasting);
    try {
      ChosenSearchEngine engine(setup);
      engine.SearchDir(root, true);
    } catch (...) {
      out.error = std::current_exception();  // looked at once memory is back
    }
    out.allocations = FailingAllocations::count();
  }
  out.rows = std::move(sink.rows);
  return out;
}

// Empty for std::bad_alloc and for an error that says memory ran out; else its text.
std::string OtherThanOutOfMemory(const std::exception_ptr& error) {
  try {
    std::rethrow_exception(error);
  } catch (const std::bad_alloc&) {
    return "";
  } catch (const std::exception& e) {
    const std::string text = e.what();
    return text.find("Out of memory") != std::string::npos ? "" : text;
  }
}

bool IsPrefix(const std::vector<std::string>& part, const std::vector<std::string>& whole) {
  return part.size() <= whole.size() && std::equal(part.begin(), part.end(), whole.begin());
}

TEST(OutOfMemory, AtAnyAllocationARunEndsWithTheErrorOrGivesEveryRow) {
  FixtureTree t;
  std::string deep = "deep";
  for (int level = 0; level < 6; ++level) {
    deep += "/l" + std::to_string(level);
    t.File(deep + "/hit" + std::to_string(level) + ".txt", "a needle");
  }
  for (int i = 0; i < 12; ++i) {
    t.File("d" + std::to_string(i % 4) + "/f" + std::to_string(i) + ".txt",
           i % 3 ? "hay" : "needle");
  }
  ContentSearch content;
  content.mode = smPlain;
  content.code_page_needle = "needle";
  // Two workers, with the default bounds and with the smallest (one listing ahead).
  LookAheadLimits two;
  two.reads_in_flight = 2;
  LookAheadLimits tiny = two;
  tiny.max_entries = 1;
  tiny.max_bytes = 1;
  const struct Form {
    int threads;
    LookAheadLimits limits;
  } forms[] = {{1, {}}, {2, two}, {2, tiny}};
  for (const Form& form : forms) {
    for (const ContentSearch* test :
         {static_cast<const ContentSearch*>(nullptr), &std::as_const(content)}) {
      const Attempt full = RunFailing(t.root(), form.threads, form.limits, test, -1, false);
      ASSERT_FALSE(full.error) << OtherThanOutOfMemory(full.error);
      ASSERT_FALSE(full.rows.empty());
      // Points spread across the run's allocations; with threads the same number falls
      // on a different allocation from run to run. (Under wine a run of this tree takes
      // about 40 ms, against 2 on Linux: fewer points there.)
#ifdef _WIN32
      constexpr long kPoints = 30;
#else
      constexpr long kPoints = 150;
#endif
      const long step = std::max(1L, full.allocations / kPoints);
      for (const bool lasting : {false, true}) {
        int failed = 0;
        for (long nth = 0; nth <= full.allocations; nth += step) {
          const Attempt got = RunFailing(t.root(), form.threads, form.limits, test, nth, lasting);
          const std::string where = std::to_string(form.threads) + " threads, content " +
                                    std::to_string(test != nullptr) + ", allocation " +
                                    std::to_string(nth) + (lasting ? " on" : " alone");
          if (!got.error) {
            EXPECT_EQ(got.rows, full.rows) << where;
            continue;
          }
          ++failed;
          EXPECT_EQ(OtherThanOutOfMemory(got.error), "") << where;
          EXPECT_TRUE(IsPrefix(got.rows, full.rows)) << where;
        }
        EXPECT_GT(failed, 0);
      }
    }
  }
}

// After a run that ended in an error the command line prints the rows found before it,
// sorted; when memory has run out that sort gives way, and the message goes out alone.
TEST(OutOfMemory, TheSortedPrintAfterAnErrorGivesWay) {
  Separators seps;
  for (const bool lasting : {false, true}) {
    cli::Printer printer(-1, cli::Printer::Form::kPaths, seps);  // writes nowhere
    cli::TableOutput table(printer, seps, cli::SortColumnByName("name"), std::nullopt);
    for (int i = 0; i < 50; ++i) {
      table.AddResultRow({"file" + std::to_string(49 - i), "/folder", i, {}});
    }
    for (long nth = 0; nth < 40; ++nth) {
      const FailingAllocations failing(nth, lasting);
      table.PrintSortedAfterError();
    }
  }
}

}  // namespace
}  // namespace krevona
