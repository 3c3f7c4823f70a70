// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 Krevona File Finder developers
#include "form/grid_rows.h"

#include <algorithm>

namespace krevona::form {

std::string_view GridRows::HeaderText(int column) {
  static constexpr std::string_view kHeaders[kColumnCount] = {"Name", "Path", "Size", "Modif.date"};
  return column >= 0 && column < kColumnCount ? kHeaders[column] : std::string_view();
}

GridRows::GridRows(ResultTable& table, RowsView& view)
    : table_(table), view_(view), shown_rows_(table.RowCount()), blank_(table.RowCount() == 0) {}

std::string GridRows::CellText(int row, int column) const {
  if (!ShowsFile(row) || row >= table_.RowCount()) return {};
  return table_.Text(row, column);
}

void GridRows::Reset() {
  table_.Reset();
  shown_rows_ = 0;
  blank_ = true;
  view_.RowsReset();
}

void GridRows::ShowNewRows() {
  const int rows = table_.RowCount();
  if (rows <= shown_rows_) return;
  int first = shown_rows_;
  if (blank_) {
    // The first file fills the empty row instead of adding one.
    blank_ = false;
    shown_rows_ = 1;
    view_.BlankRowFilled();
    first = 1;
  }
  if (rows <= first) return;
  shown_rows_ = rows;
  view_.RowsAppended(first, rows - first);
}

std::vector<int> GridRows::SortByColumn(int column) {
  if (table_.RowCount() < 2) return {};  // nothing can move
  ShowNewRows();
  std::vector<int> order = table_.SortByColumn(column);
  if (!order.empty()) view_.RowsReordered();
  return order;
}

bool GridRows::RemoveRow(int row) {
  ShowNewRows();
  if (!ShowsFile(row)) return false;
  table_.Remove(row);
  --shown_rows_;
  view_.RowRemoved(row);
  return true;
}

int RowAfterSort(const std::vector<int>& order, int row) {
  const auto at = std::find(order.begin(), order.end(), row);
  return at == order.end() ? row : static_cast<int>(at - order.begin());
}

}  // namespace krevona::form
