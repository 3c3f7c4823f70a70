// SPDX-License-Identifier: MIT
// The grid's model: the core's result table seen as a Qt table model.
//
// Model row r is table row r + 1 (the table's header row is the view's header). The
// search appends to the table directly; the model learns of new rows only when
// FlushNewRows is called, in batches from the search's pump, so the view never sees a
// row count that it was not told of. Everything that reorders or removes rows goes
// through the model, which keeps views and persistent indexes informed.
#pragma once

#include <QAbstractTableModel>
#include <vector>

#include "app/window_table.h"

namespace krevona::app {

class ResultModel final : public QAbstractTableModel {
 public:
  // The cell's bytes as the table holds them (QByteArray), for actions and icon keys.
  static constexpr int kRawTextRole = Qt::UserRole + 1;

  explicit ResultModel(WindowTable& table, QObject* parent = nullptr);

  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
  Qt::ItemFlags flags(const QModelIndex& index) const override;

  // Back to the blank state (header and one empty row).
  void ResetTable();
  // Tells the views about rows the search appended since the last flush.
  void FlushNewRows();
  // Sorts the data rows by the column's text. Persistent indexes keep their row
  // numbers; the result is the new model row of `follow_row` (or -1 when it is -1).
  int SortByColumn(int column, int follow_row);

  WindowTable& table() { return table_; }

 private:
  WindowTable& table_;
  int shown_rows_ = 1;       // model rows the views know of
  bool shown_blank_ = true;  // the views show the blank row
};

}  // namespace krevona::app
