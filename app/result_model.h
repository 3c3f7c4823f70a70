// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 Krevona File Finder developers
// The grid's model: the core's result table as a Qt table model, with the grid's look.
//
// What the table does not know lives here: the header texts, the one empty row the grid
// shows before any result (the blank state: after creation and after Reset), and which
// rows the views were told of. The search appends to the table directly; the views learn
// of new rows only from ShowNewRows, which the search's pump calls in batches (each
// batch makes the grid lay out and repaint), so rowCount() answers with the rows told,
// never with rows the views have not seen. Every other change of the table (reset, sort,
// removal) goes through this model, which brackets it with the matching signals.
#pragma once

#include <QAbstractTableModel>

#include "results/result_table.h"

class QItemSelectionModel;

namespace krevona::app {

class ResultModel final : public QAbstractTableModel {
 public:
  // The cell's bytes as the table holds them (QByteArray), for actions and icon keys.
  static constexpr int kRawTextRole = Qt::UserRole + 1;

  // "Name", "Path", "Size", "Modif.date".
  static QString HeaderText(int column);

  explicit ResultModel(ResultTable& table, QObject* parent = nullptr);

  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
  Qt::ItemFlags flags(const QModelIndex& index) const override;

  // True while the grid shows the empty row: nothing was found since the last reset.
  bool IsBlank() const { return blank_; }
  // Empties the table and goes back to the blank state.
  void Reset();
  // Tells the views about the rows the search appended since the last report, as one
  // batch; the first file fills the empty row of the blank state instead of adding one.
  void ShowNewRows();
  // Sorts the rows by the column's text (rows not yet shown are shown first). The
  // selection keeps its row numbers; when `selection` is given and its current cell's
  // file moved, the current cell follows the file and the selection shrinks to it.
  void SortByColumn(int column, QItemSelectionModel* selection = nullptr);
  // Removes row `row` with its file's entry; false when it holds no file.
  bool RemoveRow(int row);

  ResultTable& table() { return table_; }
  const ResultTable& table() const { return table_; }

 private:
  ResultTable& table_;
  int shown_rows_ = 0;  // table rows the views know of
  bool blank_ = true;
};

}  // namespace krevona::app
