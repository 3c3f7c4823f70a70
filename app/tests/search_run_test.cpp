// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 Krevona File Finder developers
// A search through the window: rows in walk order, status texts, the Find!/Stop swap,
// Stop in the middle, an error that ends a run, closing during a run.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <iterator>
#include <mutex>
#include <sstream>
#include <thread>

#include "app/digits_edit.h"
#include "app/flat_button.h"
#include "app/tests/app_test_support.h"
#include "tests/fixture_tree.h"

namespace krevona::app {
namespace {

using krevona::testing::FixtureTree;
using krevona::testing::RunFind;
using testing::CellText;
using testing::MakeForm;

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

std::vector<std::string> ModelPaths(MainForm& form) {
  std::vector<std::string> paths;
  if (form.model().IsBlank()) return paths;
  for (int r = 0; r < form.model().rowCount(); ++r) {
    paths.push_back(CellText(form, r, 1) + "/" + CellText(form, r, 0));
  }
  return paths;
}

void BuildTree(FixtureTree& tree) {
  tree.File("one.txt", "1");
  tree.FileOfSize("sub/two.log", 1536);
  tree.File("sub/deeper/three.txt", "333");
  tree.File("other/four.md", "4444");
  tree.File("five", "");
}

TEST(SearchRun, FillsTheGridInWalkOrderAndReports) {
  FixtureTree tree;
  BuildTree(tree);
  testing::SteppingClock clock(4294967000u, 1500);  // the tick wraps during the run
  auto form = MakeForm({.args = {tree.root() + "/"}, .clock = &clock});
  form->show();

  bool seen_running = false;
  QTimer::singleShot(0, form.get(), [&] {
    // Inside the run's pump.
    seen_running = form->Running() && form->stop_button_->isVisible() &&
                   !form->find_button_->isVisible() &&
                   form->stop_button_->x() == form->toolbar_->width() - 1 - form->ButtonWidth();
  });
  form->find_button_->click();
  EXPECT_TRUE(seen_running);

  const krevona::testing::RunResult find = RunFind({"-q", tree.root()});
  const std::vector<std::string> expected = Lines(find.out);
  ASSERT_EQ(expected.size(), 5u);
  EXPECT_EQ(ModelPaths(*form), expected);  // one trailing '/' of the Path field removed
  EXPECT_EQ(form->time_panel_->text(), "Searching completed in 1.50 s");
  EXPECT_EQ(form->count_panel_->text(), "5 file/s found");
  EXPECT_TRUE(form->find_button_->isVisible());
  EXPECT_FALSE(form->stop_button_->isVisible());
  EXPECT_EQ(form->find_button_->x(), form->toolbar_->width() - 1 - form->ButtonWidth());
  EXPECT_TRUE(form->Stopped());
  EXPECT_FALSE(form->Running());

  // Sizes and dates as the core formats them; raw sizes alongside.
  for (int r = 0; r < 5; ++r) {
    if (CellText(*form, r, 0) == "two.log") {
      EXPECT_EQ(CellText(*form, r, 2), "1.50 kB");
      EXPECT_EQ(form->table().Row(r).size, 1536);
    }
    EXPECT_EQ(CellText(*form, r, 3).size(), 19u);
  }

  // A second run starts from the blank table; no hits leaves the blank row.
  form->name_edit_->setText("no-such-name");
  form->find_button_->click();
  EXPECT_EQ(form->model().rowCount(), 1);
  EXPECT_EQ(CellText(*form, 0, 0), "");
  EXPECT_EQ(form->count_panel_->text(), "0 file/s found");

  // Name field and Subdirs.
  form->name_edit_->setText(".txt");
  form->subdirs_box_->setChecked(false);
  form->find_button_->click();
  EXPECT_EQ(ModelPaths(*form), std::vector<std::string>{tree.root() + "/one.txt"});
}

TEST(SearchRun, StopInTheMiddleKeepsWhatWasFound) {
  FixtureTree tree;
  for (int i = 0; i < 200; ++i)
    tree.File("d" + std::to_string(i % 4) + "/f" + std::to_string(i) + ".txt");
  MainForm* window = nullptr;
  bool stopped = false;
  // Stop is clicked from inside the run once some rows are in (by entry count, not by
  // time, so a slow machine sees the same run).
  auto stop_now = [&] {
    auto& form = window;
    EXPECT_TRUE(form->Running());
    form->stop_button_->click();
    // Find! is back at once, while the walk is still unwinding; a click on it then
    // starts no second run inside the first.
    EXPECT_TRUE(form->find_button_->isVisible());
    EXPECT_FALSE(form->stop_button_->isVisible());
    const int rows_now = form->table().RowCount();
    form->find_button_->click();
    EXPECT_TRUE(form->Running());
    EXPECT_EQ(form->table().RowCount(), rows_now);
  };
  testing::HookedFileSystem fs([&](int entries) {
    if (entries == 60 && !stopped) {
      stopped = true;
      stop_now();
    }
  });
  auto form = MakeForm({.args = {tree.root()}, .file_system = &fs, .search_threads = 1});
  window = form.get();
  form->show();
  form->find_button_->click();
  const int rows = form->model().rowCount();
  EXPECT_GT(rows, 1);
  EXPECT_LT(rows, 200);
  EXPECT_LT(fs.entries, 200 + 6);
  EXPECT_EQ(form->count_panel_->text(), QString::number(rows) + " file/s found");
  EXPECT_TRUE(form->time_panel_->text().startsWith("Searching completed in "));
  EXPECT_FALSE(form->Running());
}

TEST(SearchRun, F5FindsAndShiftF5StopsFromAnyFieldButEnterAndEscapeDoNothing) {
  FixtureTree tree;
  for (int i = 0; i < 100; ++i) tree.File("f" + std::to_string(i) + ".txt");
  MainForm* window = nullptr;
  int runs_seen = 0;
  testing::HookedFileSystem fs([&](int entries) {
    // Keys typed in the middle of a run, into whichever field has the focus.
    QWidget* focus = QApplication::focusWidget();
    if (entries == 10) QTest::keyClick(focus, Qt::Key_F5);  // no second run
    if (entries == 11) runs_seen = window->Running() ? runs_seen + 1 : runs_seen;
    if (entries == 30) QTest::keyClick(focus, Qt::Key_F5, Qt::ShiftModifier);
  });
  auto form = MakeForm({.args = {tree.root()}, .file_system = &fs, .search_threads = 1});
  window = form.get();
  form->show();
  form->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
  EXPECT_EQ(form->find_button_->toolTip(), "Find! (F5)");
  EXPECT_EQ(form->stop_button_->toolTip(), "Stop (Shift+F5)");

  // Enter and Escape in a field start and stop nothing.
  form->content_edit_->setFocus();
  for (Qt::Key key : {Qt::Key_Return, Qt::Key_Enter, Qt::Key_Escape})
    QTest::keyClick(form->content_edit_, key);
  EXPECT_EQ(fs.entries, 0);
  EXPECT_TRUE(form->count_panel_->text().isEmpty());

  // Shift+F5 between runs does nothing either.
  QTest::keyClick(form->content_edit_, Qt::Key_F5, Qt::ShiftModifier);
  EXPECT_EQ(fs.entries, 0);

  QTest::keyClick(form->content_edit_, Qt::Key_F5);  // the run ends inside the key
  EXPECT_EQ(runs_seen, 1);
  EXPECT_FALSE(form->Running());
  EXPECT_LT(fs.entries, 40);  // stopped at the 30th entry, not at the end of 100
  EXPECT_EQ(form->count_panel_->text(),
            QString::number(form->table().RowCount()) + " file/s found");
  EXPECT_TRUE(form->find_button_->isVisible());
}

TEST(SearchRun, ErrorEndsTheRunInTheBoxAndKeepsRows) {
  FixtureTree tree;
  for (int i = 0; i < 12; ++i) tree.File("f" + std::to_string(i) + ".txt");
  testing::HookedFileSystem failing([](int entries) {
    if (entries == 9) throw std::runtime_error("Folder listing failed");
  });
  auto form = MakeForm({.args = {tree.root()}, .file_system = &failing});
  form->show();
  form->time_panel_->setText("earlier");
  form->count_panel_->setText("earlier");
  testing::ErrorBoxCatcher box;
  form->find_button_->click();
  ASSERT_EQ(box.texts.size(), 1u);
  EXPECT_EQ(box.texts[0],
            "Folder listing failed.\n\nPress OK to ignore and risk data corruption.\nPress Abort "
            "to kill the program.");
  EXPECT_EQ(box.titles[0], "Krevona File Finder");
  // Entries 1..8 were examined (".", ".." among them): the files among them stay.
  const int rows = form->model().rowCount();
  EXPECT_GE(rows, 6);
  EXPECT_LE(rows, 8);
  EXPECT_EQ(rows, form->table().RowCount());
  EXPECT_EQ(form->time_panel_->text(), "earlier");
  EXPECT_EQ(form->count_panel_->text(), "earlier");
  // The window is usable again: Find! is back.
  EXPECT_TRUE(form->find_button_->isVisible());
  EXPECT_FALSE(form->stop_button_->isVisible());
  EXPECT_FALSE(form->Running());
}

TEST(SearchRun, SizeFieldThatIsNotANumberReachesTheBox) {
  FixtureTree tree;
  tree.File("a.txt", "aa");
  auto form = MakeForm({.args = {tree.root()}});
  form->min_size_edit_->setText("12x");  // as a paste would leave it
  testing::ErrorBoxCatcher box;
  form->find_button_->click();
  ASSERT_EQ(box.texts.size(), 1u);
  EXPECT_TRUE(box.texts[0].contains("12x")) << box.texts[0].toStdString();
  EXPECT_EQ(form->model().rowCount(), 1);
}

TEST(SearchRun, FieldsChangedDuringARunCountForLaterFiles) {
  FixtureTree tree;
  for (int i = 0; i < 60; ++i) tree.File("f" + std::to_string(i) + (i % 2 ? ".txt" : ".log"));
  MainForm* window = nullptr;
  // The field is edited in the middle of the run (by entry count, not by time).
  testing::HookedFileSystem fs([&](int entries) {
    if (entries == 20) window->exclude_edit_->setText(".log");
  });
  auto form = MakeForm({.args = {tree.root()}, .file_system = &fs, .search_threads = 1});
  window = form.get();
  form->show();
  form->find_button_->click();
  const int rows = form->model().rowCount();
  EXPECT_LT(rows, 60);
  EXPECT_GT(rows, 30);
  // After the change only .txt files were added.
  EXPECT_EQ(CellText(*form, rows - 1, 0).substr(CellText(*form, rows - 1, 0).size() - 4), ".txt");
}

TEST(SearchRun, ContentSearchThroughTheForm) {
  FixtureTree tree;
  tree.File("has.txt", "some Needle inside");
  tree.File("lower.txt", "some needle inside");
  tree.File("none.txt", "nothing here");
  tree.File("utf16.bin", std::string("N\0e\0e\0d\0l\0e\0", 12));
  auto form = MakeForm({.args = {tree.root()}});
  auto names = [&] {
    std::vector<std::string> found;
    for (int r = 0; r < form->model().rowCount() && !form->model().IsBlank(); ++r)
      found.push_back(CellText(*form, r, 0));
    std::sort(found.begin(), found.end());
    return found;
  };
  form->content_edit_->setText("Needle");
  form->find_button_->click();
  EXPECT_EQ(names(), std::vector<std::string>{"has.txt"});
  form->ignore_case_box_->setChecked(true);  // Ignore case
  form->find_button_->click();
  EXPECT_EQ(names(), (std::vector<std::string>{"has.txt", "lower.txt"}));
  form->ignore_case_box_->setChecked(false);
  form->unicode_box_->setChecked(true);  // Unicode: UTF-16LE as well
  form->find_button_->click();
  EXPECT_EQ(names(), (std::vector<std::string>{"has.txt", "utf16.bin"}));
  // Hex: the field is rewritten into pairs and the bytes are looked for.
  form->hex_box_->setChecked(true);
  form->content_edit_->setText("6e6565646c65");
  form->find_button_->click();
  EXPECT_EQ(form->content_edit_->text().remove(' ').toLower(), "6e6565646c65");
  EXPECT_EQ(names(), std::vector<std::string>{"lower.txt"});
  // An empty content field is a name-only run again.
  form->content_edit_->clear();
  form->find_button_->click();
  EXPECT_EQ(names().size(), 4u);
}

TEST(SearchRun, StopDuringTheScanOfALargeFile) {
  FixtureTree tree;
  tree.FileOfSize("big.bin", int64_t{40960} * 200);  // 200 blocks
  tree.File("later.txt", "needle");
  testing::HookedFileSystem slow([](int) {});
  MainForm* window = nullptr;
  // A click on Stop queued after the 20th block; the scan's pump delivers it.
  slow.on_read = [&] {
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
    if (slow.reads == 20) QTimer::singleShot(0, window, [&] { window->stop_button_->click(); });
  };
  auto form = MakeForm({.args = {tree.root()}, .file_system = &slow});
  window = form.get();
  form->show();
  form->content_edit_->setText("needle");
  form->find_button_->click();
  EXPECT_FALSE(form->Running());
  EXPECT_GT(slow.reads, 0);
  EXPECT_LT(slow.reads, 150);  // the scan ended before reading the whole file
  EXPECT_TRUE(form->time_panel_->text().startsWith("Searching completed in "));
  EXPECT_TRUE(form->find_button_->isVisible());
}

TEST(SearchRun, FileThatCannotBeOpenedEndsTheRunInTheBox) {
  FixtureTree tree;
  for (int i = 0; i < 5; ++i) tree.File("ok" + std::to_string(i) + ".txt", "needle");
  tree.File("locked.txt", "needle");
  testing::HookedFileSystem fs([](int) {});
  fs.open_errors["locked.txt"] = "Permission denied";
  auto form = MakeForm({.args = {tree.root()}, .file_system = &fs});
  form->content_edit_->setText("needle");
  testing::ErrorBoxCatcher box;
  form->find_button_->click();
  ASSERT_EQ(box.texts.size(), 1u);
  EXPECT_EQ(box.texts[0],
            "Unable to open file \"" + QString::fromStdString(tree.Path("locked.txt")) +
                "\": Permission denied.\n\nPress OK to ignore and risk data corruption.\n"
                "Press Abort to kill the program.");
  // The files matched before it, in listing order, stay.
  const std::vector<std::string> listing = Lines(RunFind({"-q", tree.root()}).out);
  const auto locked = std::find(listing.begin(), listing.end(), tree.Path("locked.txt"));
  ASSERT_NE(locked, listing.end());
  const int before = static_cast<int>(locked - listing.begin());
  EXPECT_EQ(form->table().RowCount(), before);
  EXPECT_EQ(form->model().rowCount(), std::max(before, 1));
  EXPECT_FALSE(form->Running());
}

TEST(SearchRun, ClosingTheWindowStopsTheRunFirst) {
  FixtureTree tree;
  for (int i = 0; i < 200; ++i) tree.File("f" + std::to_string(i));
  MainForm* window = nullptr;
  // The close is queued at the 30th entry (not after some time) and delivered by the pump.
  testing::HookedFileSystem slow([&](int entries) {
    std::this_thread::sleep_for(std::chrono::microseconds(500));
    if (entries == 30) QTimer::singleShot(0, window, [&] { window->close(); });
  });
  auto form = MakeForm({.args = {tree.root()}, .file_system = &slow, .search_threads = 1});
  window = form.get();
  form->show();
  form->find_button_->click();
  EXPECT_FALSE(form->isVisible());
  EXPECT_TRUE(form->Stopped());
  EXPECT_LT(slow.entries, 150);
  EXPECT_EQ(form->Icons().size(), 0u);
}

TEST(SearchRun, WindowHandlersRunDuringASearch) {
  FixtureTree tree;
  for (int i = 0; i < 100; ++i) tree.File("f" + std::to_string(i) + ".txt");
  MainForm* window = nullptr;
  std::function<void()> mid_run;
  // The handlers are queued at the 25th entry (not after some time) and delivered by
  // the pump.
  testing::HookedFileSystem slow([&](int entries) {
    std::this_thread::sleep_for(std::chrono::microseconds(500));
    if (entries == 25) QTimer::singleShot(0, window, mid_run);
  });
  auto form = MakeForm({.args = {tree.root()}, .file_system = &slow, .search_threads = 1});
  window = form.get();
  form->show();
  int rows_at_copy = -1;
  bool sorted = false;
  FixtureTree elsewhere;  // outside the searched tree
  const std::string saved = elsewhere.Path("mid-run.txt");
  form->dialogs.save_file_name = [&](QWidget*) {
    return std::optional<QString>(QString::fromStdString(saved));
  };
  mid_run = [&] {
    form->copy_results_button_->click();  // copy results mid-run
    rows_at_copy = form->model().rowCount();
    form->save_button_->click();  // and save them
    form->OnHeaderClick(0);
    sorted = true;
  };
  form->find_button_->click();
  EXPECT_TRUE(sorted);
  QFile file(QString::fromStdString(saved));
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  EXPECT_EQ(file.readAll().count("\r\n"), rows_at_copy);
  EXPECT_GT(rows_at_copy, 0);
  EXPECT_LT(rows_at_copy, 100);
  EXPECT_EQ(QApplication::clipboard()->text().count("\r\n"), rows_at_copy - 1);
  EXPECT_EQ(form->model().rowCount(), 100);
}

// Holds a worker's folder listing back until the window's thread opens it.
class Gate {
 public:
  void Open() {
    {
      std::lock_guard lock(mu_);
      open_ = true;
    }
    cv_.notify_all();
  }
  // False when it stayed shut for a minute: the walk never pumped the window while it
  // waited for the folder (a hang guard, not a pace).
  bool Wait() {
    std::unique_lock lock(mu_);
    return cv_.wait_for(lock, std::chrono::minutes(1), [&] { return open_; });
  }

 private:
  std::mutex mu_;
  std::condition_variable cv_;
  bool open_ = false;
};

bool IsTxt(const std::string& path) { return path.ends_with(".txt"); }

std::vector<std::string>::const_iterator At(const std::vector<std::string>& walk, std::size_t i) {
  return walk.begin() + static_cast<std::ptrdiff_t>(i);
}

// The root's files and the files of folders d0, d1...: `per_folder` each, every other one
// a ".txt".
void FillFolders(FixtureTree& tree, int folders, int per_folder) {
  auto file = [](const std::string& stem, int j) {
    return stem + "f" + std::to_string(j) + (j % 2 ? ".txt" : ".log");
  };
  for (int j = 0; j < per_folder; ++j) tree.File(file("r-", j));
  for (int i = 0; i < folders; ++i) {
    const std::string folder = "d" + std::to_string(i);
    for (int j = 0; j < per_folder; ++j) tree.File(folder + "/" + file(folder + "-", j));
  }
}

// The folders d0, d1... by where the walk needs their listing: at their first file,
// whose place in the walk comes with each name.
std::vector<std::pair<std::size_t, std::string>> FoldersInWalkOrder(
    const FixtureTree& tree, const std::vector<std::string>& walk, int folders) {
  std::vector<std::pair<std::size_t, std::string>> order;
  for (int i = 0; i < folders; ++i) {
    const std::string name = "d" + std::to_string(i);
    const std::string prefix = tree.Path(name) + "/";
    const auto first = std::find_if(walk.begin(), walk.end(), [&](const std::string& path) {
      return path.starts_with(prefix);
    });
    order.emplace_back(static_cast<std::size_t>(first - walk.begin()), name);
  }
  std::sort(order.begin(), order.end());
  return order;
}

// Whether the rows are the first k1 files of the walk with "", then its ".txt" files up to
// some point p2 after which k2 rows were in, then "" again: every file from p2 on.
bool FollowsTheFieldChanges(const std::vector<std::string>& walk,
                            const std::vector<std::string>& rows, std::size_t k1, std::size_t k2) {
  for (std::size_t p2 = k1; p2 <= walk.size(); ++p2) {
    std::vector<std::string> expected(walk.begin(), At(walk, k1));
    std::copy_if(At(walk, k1), At(walk, p2), std::back_inserter(expected), IsTxt);
    if (expected.size() != k2) continue;
    expected.insert(expected.end(), At(walk, p2), walk.end());
    if (rows == expected) return true;
  }
  return false;
}

// The workers list, stat and match names ahead of the walk with the texts they were
// given; the rows must still be those of the one-thread rule: each file decided with
// the name field as it stands when the walk reaches it. The field goes from "" (every
// file) to ".txt" and back to "", so answers prepared ahead go stale both ways.
//
// The changes are made on the window's thread, from an event the pump delivers once
// enough rows are in; the listing of a later folder is held back until the change is
// made, so each change falls before that folder in the walk on any machine, and the
// row count at the change says where the walk was.
TEST(SearchRun, NameFieldChangedMidRunFollowsTheWalkOrderWithWorkers) {
  FixtureTree tree;
  constexpr int kPerFolder = 24;
  constexpr int kFolders = 6;
  FillFolders(tree, kFolders, kPerFolder);

  // The walk order: the one-thread walk with an empty name field shows every file.
  std::vector<std::string> walk;
  {
    auto reference = MakeForm({.args = {tree.root()}, .search_threads = 1});
    reference->find_button_->click();
    walk = ModelPaths(*reference);
  }
  ASSERT_EQ(walk.size(), static_cast<std::size_t>(kFolders + 1) * kPerFolder);
  const std::vector<std::pair<std::size_t, std::string>> folders =
      FoldersInWalkOrder(tree, walk, kFolders);
  // Named variables, not structured bindings: the lambdas below capture them, which clang
  // 14 does not allow for bindings.
  const std::size_t first_gated1 = folders[2].first;  // two whole folders lie before it
  const std::string gated1 = folders[2].second;
  const std::size_t first_gated2 = folders[4].first;
  const std::string gated2 = folders[4].second;
  auto txt_between = [&](std::size_t from, std::size_t to) {
    return static_cast<std::size_t>(std::count_if(At(walk, from), At(walk, to), IsTxt));
  };

  for (int threads : {2, 8}) {
    SCOPED_TRACE("threads " + std::to_string(threads));
    Gate gate1;
    Gate gate2;
    std::atomic<bool> gate_stuck{false};
    int stage = 0;
    std::size_t k1 = 0;
    std::size_t k2 = 0;
    std::size_t target2 = 0;
    const std::size_t target1 = first_gated1 - kPerFolder / 2;
    MainForm* window = nullptr;
    std::function<void()> watch;

    testing::HookedFileSystem fs([](int) {});
    fs.on_entry = [&](std::string_view name) {  // on a worker thread
      Gate* gate = name == gated1 + "-f0.log"   ? &gate1
                   : name == gated2 + "-f0.log" ? &gate2
                                                : nullptr;
      if (gate && !gate->Wait()) gate_stuck = true;
    };
    auto form = MakeForm({.args = {tree.root()}, .file_system = &fs, .search_threads = threads});
    window = form.get();
    watch = [&] {
      const auto rows = static_cast<std::size_t>(window->table().RowCount());
      if (stage == 0 && rows >= target1) {
        window->name_edit_->setText(".txt");
        k1 = rows;  // every file matched so far: the walk decided exactly k1 files
        stage = 1;
        target2 = k1 + txt_between(k1, first_gated2) / 2;
        gate1.Open();
      } else if (stage == 1 && rows >= target2) {
        window->name_edit_->setText("");
        k2 = rows;
        stage = 2;
        gate2.Open();
      }
      if (stage < 2) QMetaObject::invokeMethod(window, watch, Qt::QueuedConnection);
    };
    QMetaObject::invokeMethod(window, watch, Qt::QueuedConnection);
    form->find_button_->click();

    EXPECT_FALSE(gate_stuck);
    ASSERT_EQ(stage, 2);
    const std::vector<std::string> rows = ModelPaths(*form);
    EXPECT_LT(rows.size(), walk.size());  // the middle text left files out
    EXPECT_TRUE(FollowsTheFieldChanges(walk, rows, k1, k2))
        << "changed after " << k1 << " and " << k2 << " rows; " << rows.size() << " rows of "
        << walk.size() << " files";
  }
}

}  // namespace
}  // namespace krevona::app
