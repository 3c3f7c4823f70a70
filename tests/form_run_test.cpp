// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 Krevona File Finder developers
// The form's search run without a toolkit: the grid's rows in batches, the Find!/Stop
// swap, the status texts, a stopped run, a run ending in an error, sorting, deleting and
// editing in the middle of a run, and the pump that lets the window in.
#include "form/search_run.h"

#include <gtest/gtest.h>

#include <cctype>
#include <functional>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include "form/finder_form.h"
#include "tests/fixture_tree.h"
#include "tests/form_fakes.h"

namespace krevona::form {
namespace {

using testing::FormRig;
using testing::MemoryFileSystem;
using testing::RigOptions;

// A tick that moves on by `step` milliseconds every time it is read.
class SteppingClock final : public TickClock {
 public:
  SteppingClock(uint32_t start, uint32_t step) : now_(start), step_(step) {}
  uint32_t Tick32() const override {
    const uint32_t t = now_;
    now_ += step_;
    return t;
  }

 private:
  mutable uint32_t now_;
  uint32_t step_;
};

std::vector<std::string> Paths(const FormRig& rig) {
  std::vector<std::string> paths;
  const GridRows& rows = rig.form->rows();
  for (int r = 0; r < rows.RowCount() && !rows.IsBlank(); ++r)
    paths.push_back(rows.CellText(r, kPath) + testing::kSep + rows.CellText(r, kName));
  return paths;
}

// The one path of the tree in walk order: the root's entries as added, each folder's
// files where the folder was first listed.
void FillTree(MemoryFileSystem& fs) {
  fs.File("one.txt", "1");
  fs.FileOfSize("sub/two.log", 1536);
  fs.File("sub/deeper/three.txt", "333");
  fs.File("other/four.md", "4444");
  fs.File("five", "");
}

TEST(FormRun, FillsTheGridSwapsTheButtonsAndReports) {
  SteppingClock clock(4294967000u, 1500);  // the tick wraps during the run
  FormRig rig({.clock = &clock});
  FillTree(rig.fs);
  rig.view.Edit(Field::kPath, MemoryFileSystem::Path(""));  // one trailing delimiter goes
  bool running_seen = false;
  rig.view.on_pump = [&] {
    running_seen = rig.form->Running() && rig.view.stop_shown && !rig.view.find_shown;
  };
  rig.view.TakeCalls();
  rig.form->Find();
  EXPECT_TRUE(running_seen);
  EXPECT_EQ(rig.view.pumps, 1);  // the pump's time stands still
  EXPECT_EQ(Paths(rig),
            (std::vector<std::string>{
                MemoryFileSystem::Path("one.txt"), MemoryFileSystem::Path("sub/two.log"),
                MemoryFileSystem::Path("sub/deeper/three.txt"),
                MemoryFileSystem::Path("other/four.md"), MemoryFileSystem::Path("five")}));
  // The grid emptied, the buttons swapped, the rows in one batch at the end (the first
  // file fills the empty row), the count before the time, and the buttons back.
  EXPECT_EQ(
      rig.view.TakeCalls(),
      (std::vector<std::string>{
          "reset", "show Stop", "hide Find", "filled", "appended 1+4", "status 1: 5 file/s found",
          "status 0: Searching completed in 1.50 s", "show Find", "hide Stop"}));
  EXPECT_EQ(rig.view.grid_rows, 5);
  EXPECT_TRUE(rig.form->Stopped());
  EXPECT_FALSE(rig.form->Running());
  const GridRows& rows = rig.form->rows();
  EXPECT_EQ(rows.CellText(1, kSize), "1.50 kB");
  EXPECT_EQ(rows.table().Row(1).size, 1536);
  EXPECT_EQ(rows.CellText(1, kDate), testing::kMemoryFileDateText);

  // A second run starts from the blank grid; no hits leave the empty row.
  rig.view.Edit(Field::kName, "no-such-name");
  rig.form->Find();
  EXPECT_TRUE(rows.IsBlank());
  EXPECT_EQ(rows.RowCount(), 1);
  EXPECT_EQ(rig.view.grid_rows, 1);
  EXPECT_EQ(rows.CellText(0, kName), "");
  EXPECT_EQ(rig.view.status[1], "0 file/s found");

  // The name field and Subdirs.
  rig.view.Edit(Field::kName, ".txt");
  rig.view.checks[Check::kSubdirs] = false;
  rig.form->Find();
  EXPECT_EQ(Paths(rig), std::vector<std::string>{MemoryFileSystem::Path("one.txt")});
}

TEST(FormRun, StatusTexts) {
  struct Case {
    uint32_t start;
    uint32_t elapsed;
    char decimal;
    const char* time;
  };
  const Case cases[] = {
      {1000, 0, '.', "Searching completed in 0.00 s"},
      {1000, 1500, '.', "Searching completed in 1.50 s"},
      {1000, 59999, '.', "Searching completed in 60.00 s"},
      {1000, 60000, '.', "Searching completed in 1.00"},
      {1000, 90000, ',', "Searching completed in 1,50"},
      {4294967000u, 1500, ',', "Searching completed in 1,50 s"},  // across the tick's wrap
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.time);
    SteppingClock clock(c.start, c.elapsed);
    FormRig rig({.clock = &clock, .separators = {c.decimal, ':'}});
    for (int i = 0; i < 3; ++i) rig.fs.File("f" + std::to_string(i));
    rig.view.Edit(Field::kPath, MemoryFileSystem::kRoot);
    rig.form->Find();
    EXPECT_EQ(rig.view.status[0], c.time);
    EXPECT_EQ(rig.view.status[1], "3 file/s found");
  }
}

TEST(FormRun, StopInTheMiddleKeepsWhatWasFoundAndFindStartsNoSecondRun) {
  FormRig rig;
  for (int i = 0; i < 50; ++i) rig.fs.File("f" + std::to_string(i));
  rig.view.Edit(Field::kPath, MemoryFileSystem::kRoot);
  int rows_at_stop = -1;
  rig.fs.on_entry = [&](int entries) {
    if (entries != 20) return;
    rig.form->Stop();  // as the pump would deliver the click
    // Find! is back at once, while the walk unwinds; a click on it starts nothing.
    EXPECT_TRUE(rig.view.find_shown);
    EXPECT_FALSE(rig.view.stop_shown);
    rows_at_stop = rig.form->table().RowCount();
    rig.form->Find();
    EXPECT_TRUE(rig.form->Running());
    EXPECT_EQ(rig.form->table().RowCount(), rows_at_stop);
  };
  rig.form->Find();
  EXPECT_EQ(rows_at_stop, 19);
  EXPECT_EQ(rig.fs.entries, 20);  // the walk looked at no entry after the stop
  EXPECT_EQ(rig.form->rows().RowCount(), 19);
  EXPECT_EQ(rig.view.status[1], "19 file/s found");
  EXPECT_EQ(rig.view.status[0], "Searching completed in 0.00 s");
  EXPECT_FALSE(rig.form->Running());

  // Stop between runs does nothing; nor does closing the window.
  rig.view.TakeCalls();
  rig.form->Stop();
  rig.form->Close();
  EXPECT_TRUE(rig.view.TakeCalls().empty());
}

TEST(FormRun, ClosingTheWindowStopsTheRun) {
  FormRig rig;
  for (int i = 0; i < 50; ++i) rig.fs.File("f" + std::to_string(i));
  rig.view.Edit(Field::kPath, MemoryFileSystem::kRoot);
  rig.fs.on_entry = [&](int entries) {
    if (entries == 10) rig.form->Close();
  };
  rig.form->Find();
  EXPECT_EQ(rig.fs.entries, 10);
  EXPECT_TRUE(rig.form->Stopped());
  EXPECT_FALSE(rig.form->Running());
}

TEST(FormRun, ErrorsThatEndARunReachTheBoxAndKeepTheRows) {
  struct Case {
    const char* what;
    std::function<void(FormRig&)> arrange;
    int rows;  // rows kept
    std::string box;
  };
  const std::string hints =
      "\n\nPress OK to ignore and risk data corruption.\nPress Abort to kill the program.";
  const Case cases[] = {
      {"a failing listing",
       [](FormRig& rig) {
         rig.fs.on_entry = [](int entries) {
           if (entries == 4) throw std::runtime_error("Folder listing failed");
         };
       },
       3, "error box: Folder listing failed." + hints},
      {"a file that cannot be opened for the content test",
       [](FormRig& rig) {
         rig.fs.open_errors["f2"] = "Permission denied";
         rig.view.Edit(Field::kContent, "needle");
       },
       2,
       "error box: Unable to open file \"" + MemoryFileSystem::Path("f2") +
           "\": Permission denied." + hints},
      {"a size field that is not a number",
       [](FormRig& rig) { rig.view.Edit(Field::kMinSize, "12x"); }, 0, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    FormRig rig;
    for (int i = 0; i < 6; ++i) rig.fs.File("f" + std::to_string(i), "needle");
    rig.view.Edit(Field::kPath, MemoryFileSystem::kRoot);
    rig.view.status[0] = rig.view.status[1] = "earlier";
    c.arrange(rig);
    rig.view.TakeCalls();
    rig.form->Find();
    const std::vector<std::string> calls = rig.view.TakeCalls();
    ASSERT_FALSE(calls.empty());
    // The rows found before stay, shown; the buttons go back to idle; then the box.
    if (c.box.empty()) {
      EXPECT_NE(calls.back().find("12x"), std::string::npos) << calls.back();
    } else {
      EXPECT_EQ(calls.back(), c.box);
    }
    EXPECT_EQ(calls[calls.size() - 3], "show Find");
    EXPECT_EQ(calls[calls.size() - 2], "hide Stop");
    EXPECT_EQ(rig.form->table().RowCount(), c.rows);
    EXPECT_EQ(rig.view.grid_rows, c.rows == 0 ? 1 : c.rows);
    EXPECT_EQ(rig.view.status[0], "earlier");
    EXPECT_EQ(rig.view.status[1], "earlier");
    EXPECT_FALSE(rig.form->Running());
    EXPECT_TRUE(rig.view.find_shown);
  }
}

TEST(FormRun, ContentSearchThroughTheForm) {
  FormRig rig;
  rig.fs.File("has.txt", "some Needle inside");
  rig.fs.File("lower.txt", "some needle inside");
  rig.fs.File("none.txt", "nothing here");
  rig.fs.File("utf16.bin", std::string("N\0e\0e\0d\0l\0e\0", 12));
  rig.view.Edit(Field::kPath, MemoryFileSystem::kRoot);
  struct Case {
    const char* content;
    bool hex, unicode, ignore_case;
    std::vector<std::string> names;
  };
  const Case cases[] = {
      {"Needle", false, false, false, {"has.txt"}},
      {"Needle", false, false, true, {"has.txt", "lower.txt"}},
      {"Needle", false, true, false, {"has.txt", "utf16.bin"}},
      {"6e6565646c65", true, false, false, {"lower.txt"}},
      {"", false, false, false, {"has.txt", "lower.txt", "none.txt", "utf16.bin"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.content);
    rig.view.Edit(Field::kContent, c.content);
    rig.view.checks[Check::kHex] = c.hex;
    rig.view.checks[Check::kUnicode] = c.unicode;
    rig.view.checks[Check::kIgnoreCase] = c.ignore_case;
    rig.form->Find();
    EXPECT_EQ(rig.view.Column(kName), c.names);
  }
  // Hex mode rewrote the field into pairs.
  rig.view.Edit(Field::kContent, "6e6565646c65");
  rig.view.checks[Check::kHex] = true;
  rig.form->Find();
  std::string pairs = rig.view.fields[Field::kContent];
  EXPECT_NE(pairs, "6e6565646c65");
  std::erase(pairs, ' ');
  for (char& ch : pairs) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
  EXPECT_EQ(pairs, "6e6565646c65");
}

TEST(FormRun, FieldsEditedDuringARunCountForLaterFiles) {
  FormRig rig;
  for (int i = 0; i < 20; ++i) rig.fs.File("f" + std::to_string(i) + (i % 2 ? ".txt" : ".log"));
  rig.view.Edit(Field::kPath, MemoryFileSystem::kRoot);
  rig.fs.on_entry = [&](int entries) {
    if (entries == 11) rig.view.Edit(Field::kExclude, ".log");
  };
  rig.form->Find();
  // f0 .. f9 before the edit, then only the .txt files.
  std::vector<std::string> expected;
  for (int i = 0; i < 20; ++i) {
    if (i < 10 || i % 2) expected.push_back("f" + std::to_string(i) + (i % 2 ? ".txt" : ".log"));
  }
  EXPECT_EQ(rig.view.Column(kName), expected);
}

TEST(FormRun, SortingDuringARunOrdersTheRowsSoFarAndAppendsBelow) {
  FormRig rig;
  const std::map<std::string, int64_t> sizes = {{"d", 4}, {"b", 2},  {"e", 5}, {"a", 1},
                                                {"c", 3}, {"z", 26}, {"y", 25}};
  for (const char* name : {"d", "b", "e", "a", "c", "z", "y"})
    rig.fs.FileOfSize(name, sizes.at(name));
  rig.view.Edit(Field::kPath, MemoryFileSystem::kRoot);
  rig.fs.on_entry = [&](int entries) {
    if (entries != 6) return;
    rig.view.current = 0;  // on "d"
    rig.form->HeaderClick(kName);
  };
  rig.view.TakeCalls();
  rig.form->Find();
  EXPECT_EQ(rig.view.Column(kName), (std::vector<std::string>{"a", "b", "c", "d", "e", "z", "y"}));
  // The sort showed the rows so far first, then reordered them; "d" stays current.
  const std::vector<std::string> calls = rig.view.TakeCalls();
  const std::vector<std::string> middle(calls.begin() + 3, calls.begin() + 7);
  EXPECT_EQ(middle, (std::vector<std::string>{"filled", "appended 1+4", "reordered", "current 3"}));
  EXPECT_EQ(rig.view.grid_rows, rig.form->rows().RowCount());
  for (int r = 0; r < 7; ++r) {
    const ResultRow row = rig.form->table().Row(r);
    EXPECT_EQ(row.size, sizes.at(std::string(row.name)));
  }
}

TEST(FormRun, DeletingDuringARunLeavesNoGap) {
  FormRig rig;
  for (int i = 0; i < 30; ++i) rig.fs.FileOfSize("f" + std::to_string(i), i + 1);
  rig.view.Edit(Field::kPath, MemoryFileSystem::kRoot);
  int deleted = 0;
  rig.fs.on_entry = [&](int entries) {
    if (entries % 10 != 0) return;
    rig.view.selection = {0, 0};
    rig.form->DeleteSelected();
    ++deleted;
  };
  rig.form->Find();
  ASSERT_EQ(deleted, 3);
  const ResultTable& table = rig.form->table();
  ASSERT_EQ(table.RowCount(), 27);
  EXPECT_EQ(rig.form->rows().RowCount(), 27);
  EXPECT_EQ(rig.view.grid_rows, 27);
  // The first row at each delete went (f0, f1, f2); every row keeps its own size.
  EXPECT_EQ(std::string(table.Row(0).name), "f3");
  for (int r = 0; r < 27; ++r) {
    EXPECT_EQ(std::string(table.Row(r).name), "f" + std::to_string(r + 3));
    EXPECT_EQ(table.Row(r).size, r + 4);
  }
  EXPECT_EQ(rig.desktop.calls.size(), 3u);
  EXPECT_EQ(rig.view.status[1], "30 file/s found");  // files found, removals or not
}

// The pump by a clock set by hand: the window's events at most every 10 ms, rows on a
// beat of 100 ms or 20 times what showing them and the events cost.
TEST(FormRun, PumpIsThrottledByTime) {
  using Clock = RunPump::Clock;
  Clock::time_point now{};
  testing::FakeView view;
  ResultTable table;
  GridRows rows(table, view);
  RunPump pump(rows, view, [&] { return now; });
  struct Step {
    int at_ms;
    int cost_ms;  // what handling the events takes
    bool passes;
    bool shows_rows;
  };
  const Step steps[] = {
      {0, 0, true, true},     // a run's first call passes and shows the rows so far
      {5, 0, false, false},   //
      {10, 0, true, false},   // events again after 10 ms, rows not yet
      {19, 0, false, false},  //
      {100, 0, true, true},   // rows after 100 ms
      {150, 8, true, false},  //
      {200, 10, true, true},  // costly: the next rows wait 20 x 10 ms
      {300, 0, true, false},  //
      {400, 0, true, false},  //
      {410, 0, true, true},   //
  };
  int passes = 0;
  int cost = 0;
  view.on_pump = [&] {
    ++passes;
    now += std::chrono::milliseconds(cost);
  };
  pump.Restart();
  for (const Step& step : steps) {
    SCOPED_TRACE(step.at_ms);
    now = Clock::time_point{} + std::chrono::milliseconds(step.at_ms);
    cost = step.cost_ms;
    table.Append({"f" + std::to_string(step.at_ms), "mem", 1, {}});
    const int before = passes;
    const int rows_before = rows.RowCount();
    pump.Pump(WalkProgress{});
    EXPECT_EQ(passes - before, step.passes ? 1 : 0);
    EXPECT_EQ(rows.RowCount() == table.RowCount(), step.shows_rows);
    if (!step.shows_rows) {
      EXPECT_EQ(rows.RowCount(), rows_before);
    }
  }
  EXPECT_EQ(pump.passes(), passes);
}

}  // namespace
}  // namespace krevona::form
