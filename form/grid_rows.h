// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 Krevona File Finder developers
// The result grid's rows over the result table, as every window shows them.
//
// What the table does not know lives here: the header texts, the one empty row the grid
// shows before any result (the blank state: at start and after Reset), and how many of
// the table's rows the grid was told of. A search appends to the table directly; the
// grid learns of new rows only from ShowNewRows, which the run's pump calls in batches
// (each batch makes the grid lay out and repaint), so RowCount() answers with the rows
// told, never with rows the grid has not seen. Every other change of the table (reset,
// sort, removal) goes through here, and the RowsView hears of each one after it.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "form/main_view.h"
#include "results/result_table.h"

namespace krevona::form {

class GridRows {
 public:
  // "Name", "Path", "Size", "Modif.date".
  static std::string_view HeaderText(int column);

  // Rows the table holds already count as told; an empty table is the blank state.
  GridRows(ResultTable& table, RowsView& view);

  // The rows the grid shows: 1 in the blank state (the empty row).
  int RowCount() const { return blank_ ? 1 : shown_rows_; }
  // True while the grid shows the empty row: nothing was found since the last reset.
  bool IsBlank() const { return blank_; }
  // True when grid row `row` shows a file.
  bool ShowsFile(int row) const { return !blank_ && row >= 0 && row < shown_rows_; }
  // The text of a cell as the grid shows it; empty in the empty row.
  std::string CellText(int row, int column) const;

  // Empties the table and goes back to the blank state.
  void Reset();
  // Tells the grid about the rows the search appended since the last report, as one
  // batch; the first file fills the empty row of the blank state instead of adding one.
  void ShowNewRows();
  // Sorts the rows by the column's text, rows not yet shown included. Returns the
  // permutation (the row now at k was row order[k]); empty when no row moved.
  std::vector<int> SortByColumn(int column);
  // Removes grid row `row` with its file; false when it shows no file.
  bool RemoveRow(int row);

  ResultTable& table() { return table_; }
  const ResultTable& table() const { return table_; }

 private:
  ResultTable& table_;
  RowsView& view_;
  int shown_rows_ = 0;  // table rows the grid knows of
  bool blank_ = true;
};

// Where the row that stood at `row` before a sort went: order is SortByColumn's answer.
int RowAfterSort(const std::vector<int>& order, int row);

}  // namespace krevona::form
