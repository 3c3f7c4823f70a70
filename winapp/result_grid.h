// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 Krevona File Finder developers
// The result grid SG: an owner-data ListView over the core's result table.
//
// The control never holds rows. It knows only their count and asks for each cell it
// paints (LVN_GETDISPINFOW), which is read from the table and formatted then; before it
// paints a range it says which (LVN_ODCACHEHINT), and the icons of that range are looked
// up ahead. What the table does not know lives here: the one empty row the grid shows
// before any result (the blank state), and how many of the table's rows the control
// was told of. The search appends to the table directly; the control learns of new rows
// only from ShowNewRows, which the search's pump calls in batches.
#pragma once

#include <windows.h>

#include <commctrl.h>

#include <array>
#include <functional>
#include <string>

#include "results/result_table.h"
#include "winapp/file_icons.h"

namespace krevona::winapp {

class ResultGrid {
 public:
  // "Name", "Path", "Size", "Modif.date".
  static const wchar_t* HeaderText(int column);

  ResultGrid(ResultTable& table, IconIndexCache& icons) : table_(table), icons_(icons) {}

  void Create(HWND parent, int id);
  HWND hwnd() const { return hwnd_; }

  // Empties the table and shows the blank state: the header and one empty row.
  void Reset();
  // Tells the control of the rows appended since the last call, as one batch.
  void ShowNewRows();
  // True while the grid shows the empty row: nothing found since the last reset.
  bool IsBlank() const { return blank_; }
  // The rows the control shows (1 in the blank state).
  int ShownRows() const { return blank_ ? 1 : shown_rows_; }

  // Sorts the rows by the column's text, ascending. The selection keeps its row numbers;
  // when the focused row's file moved, the focus follows the file and the selection
  // shrinks to it.
  void SortByColumn(int column);

  void SetColumnWidths(const std::array<int, kColumnCount>& widths);
  int ColumnWidth(int column) const;
  void SetImageList(HIMAGELIST list);

  // The table row of the topmost selected row; kNoRow (results/row_actions.h) when no
  // row holding a file is selected.
  int TopSelectedRow() const;
  // The row a double click at the pointer opens, or kNoRow.
  int DoubleClickRow() const;

  // Told of a click on a column's header.
  std::function<void(int column)> on_header_click;
  // Told of a double click in the rows' area.
  std::function<void()> on_double_click;

  // The parent's WM_NOTIFY from this control; true when it was handled, with `result`.
  bool OnNotify(const NMHDR& header, LRESULT& result);

 private:
  void FillCell(NMLVDISPINFOW& info);

  ResultTable& table_;
  IconIndexCache& icons_;
  HWND hwnd_ = nullptr;
  int shown_rows_ = 0;
  bool blank_ = true;
};

}  // namespace krevona::winapp
