// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 Krevona File Finder developers
// The result grid SG: an owner-data ListView over the form's grid rows.
//
// The control never holds rows. It knows only their count and asks for each cell it
// paints (LVN_GETDISPINFOW), which the form's GridRows gives; before it paints a range
// it says which (LVN_ODCACHEHINT), and the icons of that range are looked up ahead. The
// form tells it of every change of the rows (form::RowsView), and it redraws.
#pragma once

#include <windows.h>

#include <commctrl.h>

#include <array>

#include "form/grid_rows.h"
#include "form/main_view.h"
#include "results/result_table.h"
#include "winapp/file_icons.h"

namespace krevona::winapp {

class ResultGrid final : public form::RowsView {
 public:
  ResultGrid(const form::GridRows& rows, IconIndexCache& icons) : rows_(rows), icons_(icons) {}

  void Create(HWND parent, int id);
  HWND hwnd() const { return hwnd_; }

  // form::RowsView.
  void RowsReset() override;
  void BlankRowFilled() override;
  void RowsAppended(int first, int count) override;
  void RowsReordered() override;
  void RowRemoved(int row) override;

  void SetColumnWidths(const std::array<int, kColumnCount>& widths);
  void SetImageList(HIMAGELIST list);

  // The selection's top and bottom rows; both kNoRow when nothing is selected.
  form::RowRange SelectedRows() const;
  // The focused row, kNoRow when none is.
  int CurrentRow() const;
  // Moves the focus to `row` and shrinks the selection to it.
  void SetCurrentRow(int row);
  void SelectAll();
  // The grid's hit test at the pointer: a row, or kBelowLastRow below the last row (and
  // beside the columns); kNoRow elsewhere.
  int HitRowUnderPointer() const;
  // Where the popup menu opens for the keyboard: below the top selected row's name, or
  // the grid's top left; in screen coordinates.
  POINT MenuPointForKeyboard() const;

  // Every message the loop takes for the grid, before the grid has it. The ListView
  // changes the selection on the press itself, so a left press notes here whether it
  // fell, without Ctrl or Shift, on a row that was selected.
  void NoteMessage(const MSG& message);
  // Whether the drag the grid reports (LVN_BEGINDRAG) began with such a press: a drag
  // of the selection. Any other drag only selected, as a press does.
  bool DragsSelection() const;

  // The parent's WM_NOTIFY for the cells; true when it was handled, with `result`.
  bool OnNotify(const NMHDR& header, LRESULT& result);

 private:
  void FillCell(NMLVDISPINFOW& info);
  void SetCount(int rows);

  const form::GridRows& rows_;
  IconIndexCache& icons_;
  HWND hwnd_ = nullptr;
  int pressed_selected_row_ = kNoRow;  // the row of the last plain press in the selection
};

}  // namespace krevona::winapp
