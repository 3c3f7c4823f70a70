// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 Krevona File Finder developers
#include "form/row_commands.h"

#include <vector>

#include "form/error_text.h"
#include "results/row_actions.h"

namespace krevona::form {

int RowCommands::SelectedRow() const { return ActionRow(rows_.table(), view_.SelectedRows().top); }

void RowCommands::OpenFile() {
  if (const int row = SelectedRow(); row != kNoRow)
    desktop_.OpenWithShell(RowFullPath(rows_.table(), row));
}

void RowCommands::OpenFolder() {
  if (const int row = SelectedRow(); row != kNoRow)
    desktop_.RevealInExplorer(RowFullPath(rows_.table(), row));
}

void RowCommands::OpenRowAt(int hit_row) {
  // Below the rows means the last row the grid shows (a running search may hold more).
  if (hit_row == kBelowLastRow) hit_row = rows_.RowCount() - 1;
  if (const int row = DoubleClickRow(rows_.table(), hit_row); row != kNoRow)
    desktop_.OpenWithShell(RowFullPath(rows_.table(), row));
}

Status RowCommands::CopySelected(const std::string& path_field) {
  const RowRange selected = view_.SelectedRows();
  const std::string base = CopyBaseFolder(path_field);
  return desktop_.CopyFilesToClipboard(
      base, CopyRelativeNames(rows_.table(), base, selected.top, selected.bottom));
}

Status RowCommands::DragSelected(const std::string& path_field) {
  const RowRange selected = view_.SelectedRows();
  const std::string base = CopyBaseFolder(path_field);
  const std::vector<std::string> names =
      CopyRelativeNames(rows_.table(), base, selected.top, selected.bottom);
  if (names.empty()) return Status::Success();
  return desktop_.DragFilesOut(base, names);
}

void RowCommands::DeleteRow(int grid_row) {
  const int row = ActionRow(rows_.table(), grid_row);
  if (row == kNoRow) return;
  const Result<Trashed> trashed = desktop_.DeleteToRecycleBin(RowFullPath(rows_.table(), row));
  if (!trashed.ok()) {
    // The trash refused: the file is still there and so is its row. Nothing on the
    // desktop tells the user, so a plain warning gives the system's reason. The program
    // is as sound as before, so this is no case for the general error box.
    view_.ShowWarningBox(kAppTitle, trashed.message());
    return;
  }
  // A file someone else removed has nothing to keep its row for: it goes without a word.
  // The table appends below its last row, so a running search leaves no gap.
  rows_.RemoveRow(row);
}

}  // namespace krevona::form
