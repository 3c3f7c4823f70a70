// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 Krevona File Finder developers
// The grid's model: the form's grid rows (form/grid_rows.h) as a Qt table model.
//
// The rows, the blank state's empty row and the batches of new rows are the form's;
// the model only reads cells on demand and turns each change GridRows reports (it is
// the rows' RowsView) into the matching Qt signals. Its row count follows those reports
// alone, so the views never see a row they were not told of. The window's model shares
// the form's GridRows; a model made over a bare result table keeps rows of its own.
#pragma once

#include <QAbstractTableModel>
#include <memory>

#include "form/grid_rows.h"
#include "form/main_view.h"
#include "results/result_table.h"

class QItemSelectionModel;

namespace krevona::app {

class ResultModel final : public QAbstractTableModel, public form::RowsView {
 public:
  // The cell's bytes as the table holds them (QByteArray), for actions and icon keys.
  static constexpr int kRawTextRole = Qt::UserRole + 1;

  // "Name", "Path", "Size", "Modif.date".
  static QString HeaderText(int column);

  // A model over the form's rows, which report their changes to whoever the form's
  // view hands them on to (the window forwards them here).
  explicit ResultModel(form::GridRows& rows, QObject* parent = nullptr);
  // A model with rows of its own over the table, reporting to itself.
  explicit ResultModel(ResultTable& table, QObject* parent = nullptr);
  ~ResultModel() override;

  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
  Qt::ItemFlags flags(const QModelIndex& index) const override;

  // True while the grid shows the empty row: nothing was found since the last reset.
  bool IsBlank() const { return rows_.IsBlank(); }
  // GridRows' changes, through this model: see there.
  void Reset() { rows_.Reset(); }
  void ShowNewRows() { rows_.ShowNewRows(); }
  // Sorts the rows by the column's text. The selection keeps its row numbers; when
  // `selection` is given and its current cell's file moved, the current cell follows
  // the file and the selection shrinks to it.
  void SortByColumn(int column, QItemSelectionModel* selection = nullptr);
  bool RemoveRow(int row) { return rows_.RemoveRow(row); }

  ResultTable& table() { return rows_.table(); }
  const ResultTable& table() const { return rows_.table(); }

  // The rows' reports, turned into the model's signals.
  void RowsReset() override;
  void BlankRowFilled() override;
  void RowsAppended(int first, int count) override;
  void RowsReordered() override;
  void RowRemoved(int row) override;

 private:
  std::unique_ptr<form::GridRows> own_rows_;
  form::GridRows& rows_;
  int view_rows_ = 1;  // the rows the views were told of (the empty row included)
};

}  // namespace krevona::app
