// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 Krevona File Finder developers
#include "results/row_actions.h"

#include <algorithm>

#include "platform/path_delimiter.h"

namespace krevona {

// Turns row numbers into rows that can be acted on and into path texts built from the cells'
// bytes. HoldsFile is the bounds check shared by the row choosers and the copy loop; RowFullPath
// makes no such check, so its caller must pass a row that exists.
std::string RowFullPath(const ResultTable& table, int row) {
  const ResultRow r = table.Row(row);
  std::string path;
  path.reserve(r.folder.size() + 1 + r.name.size());
  path.append(r.folder).append(1, kPathDelimiter).append(r.name);
  return path;
}

bool HoldsFile(const ResultTable& table, int row) { return row >= 0 && row < table.RowCount(); }

int ActionRow(const ResultTable& table, int selection_top) {
  return HoldsFile(table, selection_top) ? selection_top : kNoRow;
}

int DoubleClickRow(const ResultTable& table, int hit_row) {
  const int row = hit_row == kBelowLastRow ? table.RowCount() - 1 : hit_row;
  return HoldsFile(table, row) ? row : kNoRow;
}

std::string CopyBaseFolder(std::string_view path_field) {
  if (!path_field.empty() && IsPathDelimiter(path_field.back())) path_field.remove_suffix(1);
  return std::string(path_field);
}

std::vector<std::string> CopyRelativeNames(const ResultTable& table, std::string_view base, int top,
                                           int bottom) {
  std::vector<std::string> names;
  const std::size_t skip = base.size() + 1;
  // A negative top starts at row 0, and the loop stops at the table's end when bottom lies beyond
  // it.
  for (int row = std::max(top, 0); row <= bottom && HoldsFile(table, row); ++row) {
    const std::string full = RowFullPath(table, row);
    // With base "/a" skip is 3, so "/a/b.txt" gives "b.txt".
    names.push_back(full.size() > skip ? full.substr(skip, kMaxRelativeName) : std::string());
  }
  return names;
}

}  // namespace krevona
