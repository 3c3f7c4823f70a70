// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 Krevona File Finder developers
// The result grid: header sort with the current cell and raw sizes, file-type icons
// asked once per key, copying the names.
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QCursor>
#include <QHeaderView>
#include <QImage>
#include <QItemSelectionModel>
#include <QMenu>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <memory>
#include <string>
#include <vector>

#include "app/flat_button.h"
#include "app/icons.h"
#include "app/tests/app_test_support.h"
#include "results/row_actions.h"
#include "tests/fixture_tree.h"

namespace krevona::app {
namespace {

using krevona::testing::FixtureTree;
using testing::CellText;
using testing::MakeForm;

int RowOf(MainForm& form, const std::string& name) {
  for (int r = 0; r < form.model().rowCount(); ++r) {
    if (CellText(form, r, 0) == name) return r;
  }
  return -1;
}

void ClickHeader(MainForm& form, int column) {
  QHeaderView* header = form.grid_->horizontalHeader();
  const int x = header->sectionViewportPosition(column) + header->sectionSize(column) / 2;
  QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, QPoint(x, header->height() / 2));
}

TEST(Grid, HeaderClickSortsRowsWithTheirSizesAndMovesTheCurrentCell) {
  FixtureTree tree;
  const std::map<std::string, int64_t> sizes = {{"b.txt", 300}, {"A.txt", 10},   {"c.txt", 2000},
                                                {"_x.txt", 1},  {"d.txt", 5000}, {"B2.txt", 20}};
  for (const auto& [name, size] : sizes) tree.FileOfSize(name, size);
  auto form = MakeForm({.args = {tree.root()}});
  form->show();
  form->find_button_->click();
  ASSERT_EQ(form->model().rowCount(), 6);

  // A range selected, the current cell on c.txt's Path cell.
  const int c_row = RowOf(*form, "c.txt");
  QItemSelectionModel* selection = form->grid_->selectionModel();
  selection->setCurrentIndex(form->model().index(c_row, 1), QItemSelectionModel::ClearAndSelect);
  selection->select(QItemSelection(form->model().index(0, 0), form->model().index(1, 1)),
                    QItemSelectionModel::Select);

  ClickHeader(*form, 0);
  std::vector<std::string> names;
  names.reserve(6);
  for (int r = 0; r < 6; ++r) names.push_back(CellText(*form, r, 0));
  EXPECT_EQ(names,
            (std::vector<std::string>{"_x.txt", "A.txt", "b.txt", "B2.txt", "c.txt", "d.txt"}));
  for (int r = 0; r < 6; ++r) {
    EXPECT_EQ(form->table().Row(r).size, sizes.at(names[r])) << names[r];
    EXPECT_EQ(CellText(*form, r, 2), FormatSize(sizes.at(names[r]), '.'));
  }
  EXPECT_EQ(form->grid_->currentIndex(), form->model().index(4, 1));
  EXPECT_EQ(selection->selectedIndexes(), QModelIndexList{form->model().index(4, 1)});

  // The Size column sorts by its text.
  ClickHeader(*form, 2);
  std::vector<std::string> size_texts;
  size_texts.reserve(6);
  for (int r = 0; r < 6; ++r) size_texts.push_back(CellText(*form, r, 2));
  EXPECT_EQ(size_texts,
            (std::vector<std::string>{"1 B", "1.95 kB", "10 B", "20 B", "300 B", "4.88 kB"}));
  EXPECT_EQ(CellText(*form, form->grid_->currentIndex().row(), 0), "c.txt");
  for (int r = 0; r < 6; ++r) EXPECT_EQ(form->table().Row(r).size, sizes.at(CellText(*form, r, 0)));

  // When the current row stays, the selection keeps its row numbers.
  const int row_now = form->grid_->currentIndex().row();
  selection->select(QItemSelection(form->model().index(0, 0), form->model().index(0, 3)),
                    QItemSelectionModel::Select);
  const QModelIndexList before = selection->selectedIndexes();
  ClickHeader(*form, 2);  // already in order: nothing moves
  EXPECT_EQ(form->grid_->currentIndex().row(), row_now);
  EXPECT_EQ(selection->selectedIndexes().size(), before.size());
  // A header click selects no column.
  EXPECT_LT(selection->selectedIndexes().size(), 6);
}

// A long table sorts on a worker: the window goes on with the busy cursor, and the
// order comes from the event loop; the current file stays current. Closing the window
// in the middle of a sort waits for the worker.
TEST(Grid, LongTableSortsOnAWorker) {
  FixtureTree tree;
  for (const char* name : {"d", "b", "e", "a", "c"}) tree.File(name);
  auto form = MakeForm({.args = {tree.root()}, .background_sort_rows = 2});
  form->show();
  form->find_button_->click();
  ASSERT_EQ(form->model().rowCount(), 5);
  const int d_row = RowOf(*form, "d");
  form->grid_->selectionModel()->setCurrentIndex(form->model().index(d_row, 0),
                                                 QItemSelectionModel::ClearAndSelect);

  emit form->grid_->horizontalHeader()->sectionClicked(0);
  ASSERT_TRUE(form->Sorting());
  ASSERT_NE(QApplication::overrideCursor(), nullptr);
  EXPECT_EQ(QApplication::overrideCursor()->shape(), Qt::BusyCursor);
  while (form->Sorting()) QApplication::processEvents(QEventLoop::WaitForMoreEvents);
  EXPECT_EQ(QApplication::overrideCursor(), nullptr);
  std::vector<std::string> names;
  names.reserve(5);
  for (int r = 0; r < 5; ++r) names.push_back(CellText(*form, r, 0));
  EXPECT_EQ(names, (std::vector<std::string>{"a", "b", "c", "d", "e"}));
  EXPECT_EQ(form->grid_->currentIndex(), form->model().index(3, 0));

  emit form->grid_->horizontalHeader()->sectionClicked(1);
  ASSERT_TRUE(form->Sorting());
  form->close();
  form.reset();
  EXPECT_EQ(QApplication::overrideCursor(), nullptr);
  QApplication::processEvents();  // a wake still queued goes with the window
}

// A shown window that has found the six files f0 to f5 of tree, with rows 2 to 4
// selected by the left button (a click, then a click with Shift).
std::unique_ptr<MainForm> SixRowsWithTwoToFourSelected(const FixtureTree& tree) {
  for (int i = 0; i < 6; ++i) tree.File("f" + std::to_string(i));
  auto form = MakeForm({.args = {tree.root()}});
  form->show();
  form->find_button_->click();
  QApplication::processEvents();
  QWidget* viewport = form->grid_->viewport();
  QTest::mouseClick(viewport, Qt::LeftButton, {},
                    form->grid_->visualRect(form->model().index(2, 1)).center());
  QTest::mouseClick(viewport, Qt::LeftButton, Qt::ShiftModifier,
                    form->grid_->visualRect(form->model().index(4, 2)).center());
  return form;
}

TEST(Grid, RightClickOpensTheMenuAndKeepsTheSelection) {
  FixtureTree tree;
  auto form = SixRowsWithTwoToFourSelected(tree);
  EXPECT_EQ(form->SelectionRows(), std::make_pair(2, 4));

  bool menu_shown = false;
  QObject::connect(form->row_menu_, &QMenu::aboutToShow, [&] {
    menu_shown = true;
    QTimer::singleShot(0, form->row_menu_, &QMenu::close);
  });
  const QPoint on_row0 = form->grid_->viewport()->mapTo(
      form.get(), form->grid_->visualRect(form->model().index(0, 0)).center());
  QTest::mouseClick(form->windowHandle(), Qt::RightButton, {}, on_row0);
  QApplication::processEvents();
  EXPECT_TRUE(menu_shown);
  EXPECT_EQ(form->SelectionRows(), std::make_pair(2, 4));
  EXPECT_EQ(form->grid_->currentIndex().row(), 4);
  form->row_menu_->close();
}

// Dragging from a cell outside the selection selects rows as it always did; a press
// inside the selection keeps it until the button goes up (a drag from there takes the
// selected files out of the window).
TEST(Grid, DragOutsideTheSelectionSelects) {
  FixtureTree tree;
  auto form = SixRowsWithTwoToFourSelected(tree);
  ASSERT_EQ(form->SelectionRows(), std::make_pair(2, 4));
  QWidget* viewport = form->grid_->viewport();
  const auto at = [&](int row) {
    return form->grid_->visualRect(form->model().index(row, 1)).center();
  };

  QTest::mousePress(viewport, Qt::LeftButton, {}, at(0));
  EXPECT_EQ(form->SelectionRows(), std::make_pair(0, 0));
  QTest::mouseMove(viewport, at(1));
  QTest::mouseRelease(viewport, Qt::LeftButton, {}, at(1));
  EXPECT_EQ(form->SelectionRows(), std::make_pair(0, 1));

  // A press inside the selection leaves it; without a drag the click then selects the
  // cell, as a click does.
  QTest::mousePress(viewport, Qt::LeftButton, {}, at(1));
  EXPECT_EQ(form->SelectionRows(), std::make_pair(0, 1));
  QTest::mouseRelease(viewport, Qt::LeftButton, {}, at(1));
  EXPECT_EQ(form->SelectionRows(), std::make_pair(1, 1));
}

TEST(Grid, HitRowUnderThePointer) {
  FixtureTree tree;
  for (int i = 0; i < 3; ++i) tree.File("f" + std::to_string(i));
  auto form = MakeForm({.args = {tree.root()}});
  form->show();
  form->find_button_->click();
  QApplication::processEvents();
  QWidget* viewport = form->grid_->viewport();
  auto at = [&](QPoint local) {
    QCursor::setPos(viewport->mapToGlobal(local));
    return form->HitRowUnderPointer();
  };
  EXPECT_EQ(at(form->grid_->visualRect(form->model().index(1, 3)).center()), 1);
  EXPECT_EQ(at(QPoint(5, viewport->height() - 3)), kBelowLastRow);  // below the last row
  EXPECT_EQ(at(QPoint(5, -form->grid_->horizontalHeader()->height() / 2)), kHeaderRow);
}

TEST(Grid, HeaderClickOnTheBlankTableChangesNothing) {
  auto form = MakeForm();
  form->show();
  ClickHeader(*form, 0);
  EXPECT_EQ(form->model().rowCount(), 1);
  EXPECT_TRUE(form->model().IsBlank());
}

TEST(Grid, IconKeys) {
  const std::pair<const char*, const char*> cases[] = {{"Report.PDF", ".pdf"},
                                                       {"archive.tar.gz", ".gz"},
                                                       {"a.", "."},
                                                       {"README", ""},
                                                       {".profile", ""},
                                                       {"Setup.EXE", ".exe"},
                                                       {"x.\xc3\x84Z", ".\xc3\x84z"}};
  for (const auto& [name, key] : cases) EXPECT_EQ(IconKey(name), key) << name;
}

TEST(Grid, EachIconKeyIsAskedForOnce) {
  FixtureTree tree;
  for (const char* name : {"Setup.EXE", "setup.exe", "Makefile", ".gitignore", "a.txt", "b.TXT"}) {
    tree.File(std::string("d/") + name);
  }
  std::map<std::string, int> calls;
  auto form = MakeForm({.args = {tree.root()}, .icon_calls = &calls});
  form->show();
  form->grid_->grab();  // the blank row asks for nothing
  EXPECT_TRUE(calls.empty());
  form->find_button_->click();
  form->grid_->grab();
  form->grid_->grab();
  EXPECT_EQ(calls, (std::map<std::string, int>{{"", 1}, {".exe", 1}, {".txt", 1}}));
  // A new search keeps the cache.
  form->find_button_->click();
  form->grid_->grab();
  EXPECT_EQ(calls.at(".exe"), 1);
  EXPECT_EQ(form->Icons().size(), 3u);
}

TEST(Grid, LongNameStaysInItsCell) {
  FixtureTree tree;
  const std::string long_name = std::string(150, 'W') + ".txt";
  for (const std::string& name : {long_name, std::string("s.txt")}) {
    tree.FileOfSize(name, 5);
    tree.SetMtime(name, 1700000000);
  }
  auto form = MakeForm({.args = {tree.root()}});
  form->show();
  form->find_button_->click();
  ASSERT_EQ(form->model().rowCount(), 2);
  form->grid_->clearSelection();
  const QImage image = form->grid_->viewport()->grab().toImage();
  // Same folder, size and date: apart from the Name cell the two rows look the same.
  const int long_row = RowOf(*form, long_name);
  const int short_row = RowOf(*form, "s.txt");
  for (int column = 1; column < 4; ++column) {
    SCOPED_TRACE(column);
    const QRect a = form->grid_->visualRect(form->model().index(long_row, column));
    const QRect b = form->grid_->visualRect(form->model().index(short_row, column));
    EXPECT_EQ(image.copy(a), image.copy(b));
  }
}

TEST(Grid, ThemeIconsWorkWithoutADesktop) {
  // The icon theme is installed with the program's dependencies; no session is running.
  ThemeIconProvider provider;
  for (const char* key : {".txt", ".png", ".pdf"}) {
    const QPixmap icon = provider.FileTypeIcon(key);
    EXPECT_FALSE(icon.isNull()) << key;
    EXPECT_EQ(qRound(icon.height() / icon.devicePixelRatio()), 16) << key;
  }
  // A key the theme has nothing for still draws: the cache falls back to its own picture.
  IconCache cache(std::make_unique<ThemeIconProvider>());
  EXPECT_FALSE(cache.LookupIcon(".no-such-extension-here").isNull());
  EXPECT_FALSE(FallbackFileIcon().isNull());
}

TEST(Grid, NameCellShowsIconThenTextOnTheStateBackground) {
  FixtureTree tree;
  tree.File("x.txt");
  auto form = MakeForm({.args = {tree.root()}});
  form->show();
  form->find_button_->click();
  form->grid_->clearSelection();
  const QRect cell = form->grid_->visualRect(form->model().index(0, 0));
  QImage plain = form->grid_->viewport()->grab().toImage();
  // The stand-in icon is dark green, at left + 2, centred vertically.
  const int icon_top = cell.top() + (cell.height() - 16) / 2;
  EXPECT_EQ(plain.pixelColor(cell.left() + 2 + 8, icon_top + 8), QColor(Qt::darkGreen));
  EXPECT_NE(plain.pixelColor(cell.left() + 1, icon_top + 8), QColor(Qt::darkGreen));
  form->grid_->selectionModel()->select(form->model().index(0, 0), QItemSelectionModel::Select);
  QImage selected = form->grid_->viewport()->grab().toImage();
  const QColor highlight = form->grid_->palette().color(QPalette::Inactive, QPalette::Highlight);
  const QColor active = form->grid_->palette().color(QPalette::Active, QPalette::Highlight);
  const QColor corner = selected.pixelColor(cell.right() - 2, cell.top() + 2);
  EXPECT_TRUE(corner == highlight || corner == active) << corner.name().toStdString();
}

TEST(Grid, CopyResultsPutsTheNamesOnTheClipboard) {
  FixtureTree tree;
  tree.File("a.txt");
  tree.File("b.doc");
  tree.File("c");
  auto form = MakeForm({.args = {tree.root()}});
  QApplication::clipboard()->setText("earlier");
  form->copy_results_button_->click();  // blank table: empty text, earlier content replaced
  EXPECT_EQ(QApplication::clipboard()->text(), "");
  form->find_button_->click();
  form->OnHeaderClick(0);
  form->copy_results_button_->click();
  EXPECT_EQ(QApplication::clipboard()->text(), "a.txt\r\nb.doc\r\nc");
}

}  // namespace
}  // namespace krevona::app
