// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 Krevona File Finder developers
// The header sort of a long table, away from the window's thread: the worker is the test
// (ManualJobRunner), which runs the job and reports its end when it chooses, so every
// interleaving below is fixed. Files found while the worker reads the table go below the
// sorted rows; what changes the table or wants it sorted waits; closing drops the end.
// The last tests run the same on a real thread, for ThreadSanitizer to watch.
#include <gtest/gtest.h>

#include <algorithm>
#include <condition_variable>
#include <fstream>
#include <iterator>
#include <mutex>
#include <string>
#include <vector>

#include "form/background_job.h"
#include "form/finder_form.h"
#include "tests/fixture_paths.h"
#include "tests/fixture_tree.h"
#include "tests/form_fakes.h"

namespace krevona::form {
namespace {

using testing::FormRig;
using testing::ManualJobRunner;
using testing::MemoryFileSystem;
using testing::RigOptions;

using Names = std::vector<std::string>;

RigOptions BackgroundSorts(JobRunner& runner) {
  RigOptions options;
  options.job_runner = &runner;
  options.background_sort_rows = 3;  // every table of 3 rows or more
  return options;
}

// Files named and sized as given, in this order in the root folder.
void AddFiles(FormRig& rig, const Names& names) {
  for (std::size_t i = 0; i < names.size(); ++i)
    rig.fs.FileOfSize(names[i], static_cast<int64_t>(i + 1));
  rig.view.Edit(Field::kPath, MemoryFileSystem::kRoot);
}

// Every row keeps its own size: file number i (from 0, in AddFiles' order) has i + 1.
void ExpectSizesFollowNames(const FormRig& rig, const Names& names) {
  ResultTable& table = rig.form->table();
  for (int r = 0; r < table.RowCount(); ++r) {
    const ResultRow row = table.Row(r);
    const auto at = std::find(names.begin(), names.end(), std::string(row.name));
    ASSERT_NE(at, names.end());
    EXPECT_EQ(row.size, at - names.begin() + 1) << row.name;
  }
}

TEST(FormBackgroundSort, OrderIsComputedAwayAndAppliedAtTheEnd) {
  ManualJobRunner runner;
  FormRig rig(BackgroundSorts(runner));
  const Names names = {"d", "b", "e", "a", "c"};
  AddFiles(rig, names);
  rig.form->Find();
  rig.view.TakeCalls();
  rig.view.current = 0;  // on "d"
  rig.view.selection = {0, 0};

  rig.form->HeaderClick(kName);
  EXPECT_TRUE(rig.form->Sorting());
  EXPECT_TRUE(runner.Busy());
  EXPECT_EQ(rig.view.TakeCalls(), Names{"busy"});
  // Until the worker is done the grid shows the rows as they were, and the actions
  // that only read act on them.
  runner.RunJob();
  EXPECT_EQ(rig.view.Column(kName), names);
  rig.form->OpenFile();
  EXPECT_EQ(rig.desktop.calls, Names{"open " + MemoryFileSystem::Path("d")});

  runner.Finish();
  EXPECT_FALSE(rig.form->Sorting());
  EXPECT_EQ(rig.view.Column(kName), (Names{"a", "b", "c", "d", "e"}));
  EXPECT_EQ(rig.view.TakeCalls(), (Names{"not busy", "reordered", "current 3"}));
  ExpectSizesFollowNames(rig, names);

  // A table below the threshold sorts at once, as does every table without a runner.
  FormRig small(BackgroundSorts(runner));
  AddFiles(small, {"b", "a"});
  small.form->Find();
  small.view.TakeCalls();
  small.form->HeaderClick(kName);
  EXPECT_EQ(small.view.TakeCalls(), Names{"reordered"});
  EXPECT_EQ(runner.started, 1);
}

// A sort clicked during a run orders the rows present at the click; files found while
// it runs are held back and go below the sorted rows, in the order they came.
TEST(FormBackgroundSort, RowsFoundDuringTheSortGoBelowTheSortedRows) {
  const Names names = {"d", "b", "e", "a", "c", "z", "y", "x"};
  struct Case {
    const char* what;
    int click_at;   // the entry before which the header is clicked
    int finish_at;  // the entry before which the worker's end arrives; 0: after the run
  };
  const Case cases[] = {{"the sort ends during the run", 4, 7}, {"the run ends first", 4, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ManualJobRunner runner;
    FormRig rig(BackgroundSorts(runner));
    AddFiles(rig, names);
    int grid_at_finish = -1;
    rig.fs.on_entry = [&](int entries) {
      if (entries == c.click_at) {
        rig.view.current = 0;  // on "d"
        rig.form->HeaderClick(kName);
      }
      if (entries == c.finish_at) {
        // The grid has not grown since the click: the table stood still.
        grid_at_finish = rig.view.grid_rows;
        runner.Complete();
      }
    };
    rig.form->Find();
    if (c.finish_at == 0) {
      // The run counts the files held back, shows the rows it may and ends.
      EXPECT_EQ(rig.view.status[1], "8 file/s found");
      EXPECT_FALSE(rig.view.stop_shown);
      grid_at_finish = rig.view.grid_rows;
      runner.Complete();
    }
    EXPECT_EQ(grid_at_finish, c.click_at - 1);
    EXPECT_EQ(rig.view.Column(kName), (Names{"b", "d", "e", "a", "c", "z", "y", "x"}));
    EXPECT_EQ(rig.view.current, 1);
    EXPECT_EQ(rig.view.grid_rows, 8);
    EXPECT_EQ(rig.view.status[1], "8 file/s found");
    ExpectSizesFollowNames(rig, names);
  }
}

// What changes the table or wants it sorted waits for the sort, in the order it was
// asked for; a header click waiting last is replaced by a newer one.
TEST(FormBackgroundSort, ActionsThatNeedTheWholeTableWait) {
  testing::FixtureTree tree;
  ManualJobRunner runner;
  FormRig rig(BackgroundSorts(runner));
  const Names names = {"d", "b", "e", "a", "c"};
  AddFiles(rig, names);
  rig.form->Find();
  rig.view.TakeCalls();

  rig.form->HeaderClick(kName);
  // "Delete selected" takes the file selected at the click: "e", in row 2 now.
  rig.view.selection = {2, 2};
  rig.form->DeleteSelected();
  rig.view.save_answer = SaveAnswer{tree.Path("sorted"), 5};  // the names, one a line
  rig.form->Save();
  rig.form->CopyResults();
  EXPECT_TRUE(rig.desktop.calls.empty());
  EXPECT_EQ(rig.view.TakeCalls(), (Names{"busy", "ask save"}));
  EXPECT_FALSE(std::ifstream(testing::FsPath(tree.Path("sorted.txt"))).good());

  runner.Complete();
  const std::string e = MemoryFileSystem::Path("e");
  EXPECT_EQ(rig.view.Column(kName), (Names{"a", "b", "c", "d"}));
  // Copied: the names; saved: the full paths, each line ended.
  EXPECT_EQ(rig.desktop.calls, (Names{"trash " + e, "text a\r\nb\r\nc\r\nd"}));
  std::string paths;
  for (const char* name : {"a", "b", "c", "d"}) paths += MemoryFileSystem::Path(name) + "\r\n";
  std::ifstream saved(testing::FsPath(tree.Path("sorted.txt")), std::ios::binary);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(saved), {}), paths);
  EXPECT_EQ(rig.view.TakeCalls(), (Names{"not busy", "reordered", "removed 4"}));

  // Clicks during a sort: of those in a row the last sorts next, then what came after.
  rig.form->HeaderClick(kSize);  // sorts at once: "1 B" for "d" ... "5 B" for "c"
  rig.form->HeaderClick(kPath);
  rig.form->HeaderClick(kSize);  // replaces the Path click waiting last
  rig.form->CopyResults();
  rig.form->HeaderClick(kName);
  rig.view.selection = {0, 0};
  rig.form->DeleteSelected();  // "a", the top row at the click
  rig.form->Find();            // runs last, when every sort is done
  runner.Complete();
  EXPECT_EQ(rig.view.Column(kName), (Names{"d", "b", "a", "c"}));
  EXPECT_TRUE(runner.Busy());  // the second Size click
  runner.Complete();
  EXPECT_EQ(rig.desktop.calls.back(), "text d\r\nb\r\na\r\nc");
  EXPECT_TRUE(runner.Busy());  // the Name click; the delete and the run wait behind it
  runner.Complete();
  EXPECT_EQ(rig.desktop.calls.back(), "trash " + MemoryFileSystem::Path("a"));
  EXPECT_EQ(runner.started, 4);
  // The run found all five files again (the fake trash leaves them in place).
  EXPECT_EQ(rig.view.Column(kName), names);
  EXPECT_FALSE(rig.form->Sorting());
}

TEST(FormBackgroundSort, ClosingDropsWhatWaitsAndTheEndOfTheSort) {
  ManualJobRunner runner;
  auto rig = std::make_unique<FormRig>(BackgroundSorts(runner));
  AddFiles(*rig, {"c", "b", "a"});
  rig->form->Find();
  rig->form->HeaderClick(kName);
  rig->form->CopyResults();
  rig->form->Close();  // what waited is dropped
  runner.Complete();
  EXPECT_TRUE(rig->desktop.calls.empty());
  rig->form->HeaderClick(kPath);
  rig->form.reset();  // the window goes: the form waits for the worker
  EXPECT_FALSE(runner.Busy());
  runner.Finish();  // an end that comes late reaches nobody
}

// The same on a real thread. The "window's thread" is the test's: the worker's wake goes
// into a mailbox the test waits on, and the test finishes the job from there.
class Mailbox {
 public:
  void Post() {
    const std::lock_guard<std::mutex> lock(mutex_);
    ++posted_;
    wake_.notify_one();
  }
  void Wait() {
    std::unique_lock<std::mutex> lock(mutex_);
    wake_.wait(lock, [this] { return posted_ > 0; });
    --posted_;
  }

 private:
  std::mutex mutex_;
  std::condition_variable wake_;
  int posted_ = 0;
};

TEST(FormBackgroundSort, OnAWorkerThread) {
  Mailbox mailbox;
  ThreadJobRunner runner([&mailbox] { mailbox.Post(); });
  FormRig rig(BackgroundSorts(runner));
  Names names;
  names.reserve(400);
  for (int i = 0; i < 400; ++i) names.push_back("f" + std::to_string((i * 7919) % 400));
  AddFiles(rig, names);
  // Sorts during the run: the search holds its rows back while the worker reads; the
  // grid is read meanwhile, as a window draws.
  rig.fs.on_entry = [&](int entries) {
    if (entries % 100 == 50) rig.form->HeaderClick(kName);
    if (entries % 100 == 0 && rig.form->Sorting()) {
      for (int r = 0; r < rig.view.grid_rows; ++r) (void)rig.form->rows().CellText(r, kName);
      mailbox.Wait();
      runner.Finish();
    }
  };
  rig.form->Find();
  EXPECT_EQ(rig.view.grid_rows, 400);
  ExpectSizesFollowNames(rig, names);

  rig.form->HeaderClick(kSize);
  rig.form->CopyResults();
  mailbox.Wait();
  runner.Finish();
  ASSERT_FALSE(rig.desktop.calls.empty());
  EXPECT_EQ(rig.desktop.calls.back().rfind("text f0\r\n", 0), 0u);
  ExpectSizesFollowNames(rig, names);

  // Closing while the worker sorts: the form waits for it; its wake finds no job.
  rig.form->HeaderClick(kName);
  rig.form->Close();
  rig.form.reset();
  mailbox.Wait();
  runner.Finish();
}

}  // namespace
}  // namespace krevona::form
