// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 Krevona File Finder developers
// The row actions of the result grid: "Open file", "Open directory", "Copy selected",
// "Delete selected" and the double click, on the rows the grid's selection or the
// pointer points at. Rows are model rows (table rows, from 0); a row that holds no
// file (the empty row of the blank state, the header) is never acted on.
#pragma once

#include <functional>
#include <string>
#include <utility>

#include "app/result_model.h"

class QTableView;

namespace krevona::app {

class GridActions {
 public:
  // path_field: the Path field's bytes, the base folder of "Copy selected".
  GridActions(QTableView& grid, ResultModel& model, std::function<std::string()> path_field)
      : grid_(grid), model_(model), path_field_(std::move(path_field)) {}

  void OpenFile();
  void OpenFolder();
  void CopySelected();
  // Moves the top selected file to the trash and removes its row, also when the file
  // is already gone; when the trash refuses, warns with the system's reason and keeps
  // the row.
  void DeleteSelected();
  // Opens the file under the pointer; below the rows, the last row the grid shows.
  void OpenUnderPointer();

  // The top and bottom row of the selected range, {kNoRow, kNoRow} when nothing is
  // selected.
  std::pair<int, int> SelectionRows() const;
  // The grid's hit test at the mouse pointer: a row, kHeaderRow on the header,
  // kBelowLastRow below the last row (or outside the grid).
  int HitRowUnderPointer() const;

 private:
  QTableView& grid_;
  ResultModel& model_;
  std::function<std::string()> path_field_;
};

}  // namespace krevona::app
