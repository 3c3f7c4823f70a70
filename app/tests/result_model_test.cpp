// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 Krevona File Finder developers
// The grid's model over a result table: the header, the empty row of the blank state,
// new rows told in batches, and the signals of every change.
#include "app/result_model.h"

#include <gtest/gtest.h>

#include <QItemSelectionModel>
#include <string>
#include <vector>

namespace krevona::app {
namespace {

void Add(ResultTable& t, const std::string& name, const std::string& folder, int64_t size,
         LocalDateTime date = {2024, 3, 7, 14, 30, 26}) {
  t.Append({name, folder, size, date});
}

// The model's signals as short texts, with the row count each one leaves.
struct Recorder {
  std::vector<std::string> events;
  explicit Recorder(ResultModel& m) {
    auto rows = [&m](const char* what, int first, int last) {
      return std::string(what) + " " + std::to_string(first) + "-" + std::to_string(last) + " of " +
             std::to_string(m.rowCount());
    };
    QObject::connect(&m, &QAbstractItemModel::modelReset, [this] { events.emplace_back("reset"); });
    QObject::connect(&m, &QAbstractItemModel::dataChanged,
                     [this, rows](const QModelIndex& a, const QModelIndex& b) {
                       events.push_back(rows("filled", a.row(), b.row()));
                     });
    QObject::connect(&m, &QAbstractItemModel::rowsInserted,
                     [this, rows](const QModelIndex&, int first, int last) {
                       events.push_back(rows("inserted", first, last));
                     });
    QObject::connect(&m, &QAbstractItemModel::rowsRemoved,
                     [this, rows](const QModelIndex&, int first, int last) {
                       events.push_back(rows("removed", first, last));
                     });
    QObject::connect(&m, &QAbstractItemModel::layoutChanged,
                     [this] { events.emplace_back("reorder"); });
  }
};

std::string Cell(const ResultModel& m, int row, int column) {
  return m.data(m.index(row, column), Qt::DisplayRole).toString().toStdString();
}

std::vector<std::string> Names(const ResultModel& m) {
  std::vector<std::string> names;
  for (int r = 0; r < m.rowCount(); ++r) names.push_back(Cell(m, r, kName));
  return names;
}

TEST(ResultModel, BlankStateAndAppendsInBatches) {
  ResultTable t({',', '.'});
  ResultModel m(t);
  Recorder rec(m);
  EXPECT_EQ(m.rowCount(), 1);  // the empty row
  EXPECT_TRUE(m.IsBlank());
  EXPECT_EQ(m.headerData(kName, Qt::Horizontal, Qt::DisplayRole).toString(), "Name");
  EXPECT_EQ(m.headerData(kDate, Qt::Horizontal, Qt::DisplayRole).toString(), "Modif.date");
  EXPECT_EQ(Cell(m, 0, kPath), "");
  m.SortByColumn(kName);
  EXPECT_FALSE(m.RemoveRow(0));  // the empty row holds no file
  EXPECT_EQ(m.rowCount(), 1);
  EXPECT_TRUE(rec.events.empty());

  Add(t, "a;b.txt", "/x;y", 1536, {2024, 3, 7, 14, 30, 27});
  EXPECT_EQ(m.rowCount(), 1);  // not told yet
  EXPECT_EQ(Cell(m, 0, kName), "");
  m.ShowNewRows();
  Add(t, "b.doc", "/d", 5);
  Add(t, "c", "/d", 5);
  m.ShowNewRows();
  m.ShowNewRows();  // nothing new: no signal
  EXPECT_EQ(m.rowCount(), 3);
  EXPECT_FALSE(m.IsBlank());
  EXPECT_EQ(Cell(m, 0, kName), "a;b.txt");
  EXPECT_EQ(Cell(m, 0, kPath), "/x;y");
  EXPECT_EQ(Cell(m, 0, kSize), "1,50 kB");
  EXPECT_EQ(Cell(m, 0, kDate), "2024-03-07 14.30.26");
  EXPECT_EQ(m.data(m.index(0, kName), ResultModel::kRawTextRole).toByteArray(), "a;b.txt");
  m.Reset();
  EXPECT_EQ(m.rowCount(), 1);
  EXPECT_TRUE(m.IsBlank());
  EXPECT_EQ(t.RowCount(), 0);
  EXPECT_EQ(t.FoundCount(), 0);
  EXPECT_EQ(rec.events,
            (std::vector<std::string>{"filled 0-0 of 1", "inserted 1-2 of 3", "reset"}));
}

TEST(ResultModel, SortMovesTheCurrentCellWithItsFileAndRemovalsShowPendingRowsFirst) {
  ResultTable t({}, "C");
  Add(t, "c", "/d", 3);
  Add(t, "a", "/d", 1);
  Add(t, "b", "/d", 2);
  ResultModel m(t);
  Recorder rec(m);
  QItemSelectionModel selection(&m);
  selection.setCurrentIndex(m.index(0, 1), QItemSelectionModel::ClearAndSelect);  // "c"
  m.SortByColumn(kName, &selection);
  EXPECT_EQ(Names(m), (std::vector<std::string>{"a", "b", "c"}));
  EXPECT_EQ(selection.currentIndex(), m.index(2, 1));
  EXPECT_EQ(selection.selectedIndexes(), QModelIndexList{m.index(2, 1)});
  m.SortByColumn(kName, &selection);  // no row moves: no signal
  EXPECT_EQ(selection.currentIndex(), m.index(2, 1));

  EXPECT_FALSE(m.RemoveRow(-1));
  EXPECT_FALSE(m.RemoveRow(3));
  EXPECT_TRUE(m.RemoveRow(1));
  EXPECT_EQ(Names(m), (std::vector<std::string>{"a", "c"}));
  Add(t, "d", "/d", 4);
  EXPECT_TRUE(m.RemoveRow(0));  // tells of the pending append first
  EXPECT_TRUE(m.RemoveRow(0));
  EXPECT_TRUE(m.RemoveRow(0));
  EXPECT_EQ(m.rowCount(), 0);  // the header alone: no empty row comes back
  EXPECT_FALSE(m.IsBlank());
  Add(t, "e", "/d", 5);  // inserted below the header, not filling an empty row
  m.ShowNewRows();
  EXPECT_EQ(rec.events, (std::vector<std::string>{
                            "reorder", "removed 1-1 of 2", "inserted 2-2 of 3", "removed 0-0 of 2",
                            "removed 0-0 of 1", "removed 0-0 of 0", "inserted 0-0 of 1"}));
}

}  // namespace
}  // namespace krevona::app
