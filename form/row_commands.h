// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 Krevona File Finder developers
// The row actions of the result grid: "Open file", "Open directory", "Copy selected",
// "Delete selected" and the double click, on the rows the grid's selection or the
// pointer points at, handed to the desktop services.
//
// Rows are grid rows, from 0. A row that holds no file (the empty row of the blank
// state, the header, nothing selected) is never acted on: the action does nothing.
#pragma once

#include <string>

#include "form/desktop_services.h"
#include "form/grid_rows.h"
#include "form/main_view.h"

namespace krevona::form {

class RowCommands {
 public:
  RowCommands(GridRows& rows, MainView& view, DesktopServices& desktop)
      : rows_(rows), view_(view), desktop_(desktop) {}

  // `MenuItem1Click`: opens the file of the top selected row.
  void OpenFile();
  // `MenuItem2Click`: shows the file of the top selected row in the file manager.
  void OpenFolder();
  // `MenuItem3Click`: puts the files of all selected rows on the clipboard, named
  // relative to the Path field's folder (`path_field`). Fails with the system's reason.
  Status CopySelected(const std::string& path_field);
  // A drag that starts in the selection: the files CopySelected takes, dragged out of
  // the window (nothing when no row holding a file is selected).
  Status DragSelected(const std::string& path_field);
  // `MenuItem5Click`: moves the file of the top selected row to the trash and removes
  // its row, also when the file is already gone. When the trash refuses, a warning
  // gives the system's reason and the row stays.
  void DeleteSelected() { DeleteRow(SelectedRow()); }
  // The same for the file of grid row `row` (nothing when it holds no file).
  void DeleteRow(int row);
  // `SGDblClick`: opens the file of the row the grid's hit test found under the
  // pointer (results' kHeaderRow for the header, kBelowLastRow below the last row,
  // which opens the last row the grid shows).
  void OpenRowAt(int hit_row);

  // The row the single-row actions take (the top selected one); kNoRow when it holds
  // no file.
  int SelectedRow() const;

 private:
  GridRows& rows_;
  MainView& view_;
  DesktopServices& desktop_;
};

}  // namespace krevona::form
