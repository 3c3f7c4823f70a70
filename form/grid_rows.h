// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 Krevona File Finder developers
// The result grid's rows over the result table, as every window shows them.
//
// What the table does not know lives here: the header texts, the one empty row the grid
// shows before any result (the blank state: at start and after Reset), and how many of
// the table's rows the grid was told of. A search appends through here (GridRows is its
// ResultSink); the grid learns of new rows only from ShowNewRows, which the run's pump
// calls in batches (each batch makes the grid lay out and repaint), so RowCount()
// answers with the rows told, never with rows the grid has not seen. Every other change
// of the table (reset, sort, removal) goes through here too, and the RowsView hears of
// each one after it.
//
// A sort whose order is computed on another thread reads the table from BeginSort to
// EndSort: meanwhile nothing changes it. Files the search finds then are held back, and
// EndSort appends them below the sorted rows.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "base/result_sink.h"

#include "form/main_view.h"
#include "results/result_table.h"

namespace krevona::form {

class GridRows final : public ResultSink {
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

  // The search's rows: into the table, or held back while a sort reads it.
  void AddResultRow(const FoundFile& file) override;
  // Files found since the last reset, held ones included (removals do not lower it).
  int64_t FoundCount() const { return table_.FoundCount() + held_.FoundCount(); }

  // A sort on another thread is to read the table's rows from now on: they are shown
  // first (the sort orders every row the grid shows), and new files are held back.
  void BeginSort();
  // The sort is over: puts its rows in place (ResultTable::ArrangeRows' answer for the
  // rows there at BeginSort; empty to leave them as they are) and appends the held rows
  // below, shown at once. Returns the permutation as SortByColumn does.
  std::vector<int> EndSort(ResultTable::ArrangedRows arranged);
  bool Sorting() const { return sorting_; }

  // Follows the file of grid row `row` through later sorts and removals: the pointer
  // gives the row it stands in now, kNoRow once its row is gone (or the rows reset).
  std::shared_ptr<const int> FollowRow(int row);

  ResultTable& table() { return table_; }
  const ResultTable& table() const { return table_; }

 private:
  ResultTable& table_;
  RowsView& view_;
  // The followed rows are told of a reorder (`order` as SortByColumn returns it) or
  // of a removal.
  void MoveFollowed(const std::vector<int>& order);
  void RemoveFollowed(int removed);

  int shown_rows_ = 0;  // table rows the grid knows of
  bool blank_ = true;
  bool sorting_ = false;
  ResultTable held_;  // files found while a sort reads the table
  std::vector<std::weak_ptr<int>> followed_;
};

// Where the row that stood at `row` before a sort went: order is SortByColumn's answer.
int RowAfterSort(const std::vector<int>& order, int row);

}  // namespace krevona::form
