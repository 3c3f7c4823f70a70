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
    : table_(table),
      view_(view),
      shown_rows_(table.RowCount()),
      blank_(table.RowCount() == 0),
      held_(table.separators()) {}

std::string GridRows::CellText(int row, int column) const {
  if (!ShowsFile(row) || row >= table_.RowCount()) return {};
  return table_.Text(row, column);
}

void GridRows::Reset() {
  table_.Reset();
  held_.Reset();
  sorting_ = false;
  shown_rows_ = 0;
  blank_ = true;
  // Holders of a followed row keep their pointer after the list is cleared, so they are told
  // first; otherwise they would go on naming a row of the old results.
  for (const std::weak_ptr<int>& followed : followed_) {
    if (const std::shared_ptr<int> row = followed.lock()) *row = kNoRow;
  }
  followed_.clear();
  view_.RowsReset();
}

void GridRows::AddResultRow(const FoundFile& file) {
  if (sorting_) {
    held_.Append(file);
  } else {
    table_.Append(file);
  }
}

// From the blank state with 3 rows in the table, the view hears BlankRowFilled for row 0 and then
// RowsAppended(1, 2); with 1 row it hears only the first. The counters are set before each call,
// so a view that asks RowCount() from inside it gets the matching number.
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
  // Rows not yet told must be told first: the sort may mix them among the shown ones, and
  // shown_rows_ can only describe a block at the top of the table.
  ShowNewRows();
  std::vector<int> order = table_.SortByColumn(column);
  if (!order.empty()) {
    MoveFollowed(order);
    view_.RowsReordered();
  }
  return order;
}

bool GridRows::RemoveRow(int row) {
  ShowNewRows();
  if (!ShowsFile(row)) return false;
  table_.Remove(row);
  // Removing the last file leaves 0 rows and blank_ false; the empty row comes back only with
  // Reset.
  --shown_rows_;
  RemoveFollowed(row);
  view_.RowRemoved(row);
  return true;
}

void GridRows::BeginSort() {
  ShowNewRows();
  sorting_ = true;
}

std::vector<int> GridRows::EndSort(ResultTable::ArrangedRows arranged) {
  sorting_ = false;
  std::vector<int> applied = table_.ApplyArranged(std::move(arranged));
  // Followed rows move before the held files are appended, as the permutation covers only the rows
  // that were there at BeginSort.
  if (!applied.empty()) {
    MoveFollowed(applied);
    view_.RowsReordered();
  }
  // The files found meanwhile go below the sorted rows, in the order they came.
  for (int i = 0; i < held_.RowCount(); ++i) {
    const ResultRow row = held_.Row(i);
    table_.Append({row.name, row.folder, row.size, row.modified});
  }
  // FoundCount() adds both tables, so held_ is emptied once its files are in table_, or they would
  // count twice.
  held_.Reset();
  ShowNewRows();
  return applied;
}

std::shared_ptr<const int> GridRows::FollowRow(int row) {
  auto followed = std::make_shared<int>(ShowsFile(row) ? row : kNoRow);
  // Entries nobody holds any more are dropped here, so the list does not grow with every call.
  std::erase_if(followed_, [](const std::weak_ptr<int>& f) { return f.expired(); });
  followed_.push_back(followed);
  return followed;
}

void GridRows::MoveFollowed(const std::vector<int>& order) {
  std::erase_if(followed_, [](const std::weak_ptr<int>& f) { return f.expired(); });
  if (followed_.empty()) return;
  // Turns the order round once, so each followed row needs a single lookup: {2, 0, 1} becomes {1,
  // 2, 0}, and a file followed at row 2 is now at row 0.
  std::vector<int> moved_to(order.size());
  for (std::size_t k = 0; k < order.size(); ++k)
    moved_to[static_cast<std::size_t>(order[k])] = static_cast<int>(k);
  for (const std::weak_ptr<int>& followed : followed_) {
    const std::shared_ptr<int> row = followed.lock();
    if (row && *row >= 0 && static_cast<std::size_t>(*row) < order.size())
      *row = moved_to[static_cast<std::size_t>(*row)];
  }
}

void GridRows::RemoveFollowed(int removed) {
  for (const std::weak_ptr<int>& followed : followed_) {
    const std::shared_ptr<int> row = followed.lock();
    // When row 3 is removed, a follower at 5 goes to 4, one at 3 gets kNoRow, and one at 1 stays.
    if (!row || *row == kNoRow || *row < removed) continue;
    *row = *row == removed ? kNoRow : *row - 1;
  }
}

int RowAfterSort(const std::vector<int>& order, int row) {
  const auto at = std::find(order.begin(), order.end(), row);
  // A row the order does not hold, as with the empty order of a sort that moved nothing, is
  // returned unchanged.
  return at == order.end() ? row : static_cast<int>(at - order.begin());
}

}  // namespace krevona::form
