// SPDX-License-Identifier: MIT
// The grid's model: the core's result table seen as a Qt table model.
//
// Model row r is table row r + 1 (the table's header row is the view's header). The
// search appends to the table directly; the model learns of new rows only when the
// table reports them (FlushNewRows, called in batches from the search's pump), and
// answers rowCount() with what it last reported, so a view never sees a row it was not
// told of. The table reports its other changes (reset, sort, removal) itself.
#pragma once

#include <QAbstractTableModel>
#include <vector>

#include "results/result_table.h"

namespace krevona::app {

class ResultModel final : public QAbstractTableModel, private ResultTableObserver {
 public:
  // The cell's bytes as the table holds them (QByteArray), for actions and icon keys.
  static constexpr int kRawTextRole = Qt::UserRole + 1;

  explicit ResultModel(ResultTable& table, QObject* parent = nullptr);
  ~ResultModel() override;

  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
  Qt::ItemFlags flags(const QModelIndex& index) const override;

  // Back to the blank state (header and one empty row).
  void ResetTable() { table_.Reset(); }
  // Tells the views about rows the search appended since the last report.
  void FlushNewRows() { table_.NotifyAppends(); }
  // Sorts the data rows by the column's text. Persistent indexes (the current cell,
  // the selection) keep their row numbers; the result is the new model row of
  // `follow_row`, or follow_row itself when no row moved (-1 stays -1).
  int SortByColumn(int column, int follow_row);
  // Removes model row `row` with its raw size; false when it holds no file.
  bool RemoveRow(int row) { return table_.RemoveRow(row + 1); }

  ResultTable& table() { return table_; }
  const ResultTable& table() const { return table_; }

 private:
  void TableReset() override;
  void RowsAppended(int first, int last, bool filled_blank) override;
  void RowsReordered(const std::vector<int>& new_row) override;
  void RowRemoved(int row) override;

  ResultTable& table_;
  int shown_rows_ = 1;           // model rows the views know of
  std::vector<int> last_order_;  // the last sort's mapping, grid rows
};

}  // namespace krevona::app
