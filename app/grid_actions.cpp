// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 Krevona File Finder developers
#include "app/grid_actions.h"

#include <QCursor>
#include <QTableView>
#include <algorithm>

#include "app/error_box.h"
#include "app/warning_box.h"
#include "platform/desktop/clipboard_text.h"
#include "platform/desktop/shell_services.h"
#include "results/row_actions.h"

namespace krevona::app {

void GridActions::OpenUnderPointer() {
  int hit = HitRowUnderPointer();
  // Below the rows means the last row the grid shows (a running search may hold more).
  if (hit == kBelowLastRow) hit = model_.rowCount() - 1;
  const ResultTable& table = model_.table();
  if (const int row = DoubleClickRow(table, hit); row != kNoRow)
    OpenWithShell(RowFullPath(table, row));
}

void GridActions::OpenFile() {
  const ResultTable& table = model_.table();
  if (const int row = ActionRow(table, SelectionRows().first); row != kNoRow)
    OpenWithShell(RowFullPath(table, row));
}

void GridActions::OpenFolder() {
  const ResultTable& table = model_.table();
  if (const int row = ActionRow(table, SelectionRows().first); row != kNoRow)
    RevealInExplorer(RowFullPath(table, row));
}

void GridActions::CopySelected() {
  const auto [top, bottom] = SelectionRows();
  const std::string base = CopyBaseFolder(path_field_());
  ThrowIfFailed(CopyFilesToClipboard(base, CopyRelativeNames(model_.table(), base, top, bottom)));
}

void GridActions::DeleteSelected() {
  const int row = ActionRow(model_.table(), SelectionRows().first);
  if (row == kNoRow) return;
  const Result<Trashed> trashed = DeleteToRecycleBin(RowFullPath(model_.table(), row));
  if (!trashed.ok()) {
    // The trash refused: the file is still there and so is its row. Nothing on the
    // desktop tells the user, so a plain warning gives the system's reason. The program
    // is as sound as before, so this is no case for the general error box.
    ShowWarningBox(QString::fromStdString(trashed.message()));
    return;
  }
  // A file someone else removed has nothing to keep its row for: it goes without a word.
  // The table appends below its last row, so a running search leaves no gap.
  model_.RemoveRow(row);
}

std::pair<int, int> GridActions::SelectionRows() const {
  const QItemSelection selection = grid_.selectionModel()->selection();
  if (selection.isEmpty()) return {kNoRow, kNoRow};
  int top = selection.first().top();
  int bottom = selection.first().bottom();
  for (const QItemSelectionRange& range : selection) {
    top = std::min(top, range.top());
    bottom = std::max(bottom, range.bottom());
  }
  return {top, bottom};
}

int GridActions::HitRowUnderPointer() const {
  const QPoint point = grid_.viewport()->mapFromGlobal(QCursor::pos());
  if (point.y() < 0) return kHeaderRow;  // the header lies above the viewport
  const int row = grid_.rowAt(point.y());
  return row < 0 ? kBelowLastRow : row;
}

}  // namespace krevona::app
