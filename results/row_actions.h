// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 Krevona File Finder developers
// Which rows the row actions of the result table use, and the paths they hand to the
// desktop: "Open file", "Open directory", the double click, "Copy selected" and
// "Delete selected". Paths are built from the cells' bytes, never from display text.
//
// Rows are table rows, counted from 0. A row that holds no file (the grid's header, the
// empty row a grid shows before any result, anything past the last row) is never acted
// on: the actions then do nothing rather than hand the lone "/" to the launcher or the
// trash. kNoRow stands for "nothing to act on".
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "results/result_table.h"

namespace krevona {

// The Path cell, one path delimiter, the Name cell.
std::string RowFullPath(const ResultTable& table, int row);

inline constexpr int kNoRow = -1;

// True for rows 0 .. RowCount() - 1.
bool HoldsFile(const ResultTable& table, int row);

// The row "Open file", "Open directory" and "Delete selected" use: the top row of the
// selection, whichever way it was dragged; kNoRow when there is nothing to act on
// (selection_top is kNoRow for no selection).
int ActionRow(const ResultTable& table, int selection_top);

// What the grid's hit test gives for the header and for a point below the last row.
inline constexpr int kHeaderRow = -2;
inline constexpr int kBelowLastRow = -3;

// The row a double click opens, from the row under the pointer: the header opens
// nothing, the blank area below the rows opens the last row; kNoRow for nothing.
int DoubleClickRow(const ResultTable& table, int hit_row);

// The base folder of "Copy selected": the Path field's text less one trailing delimiter.
std::string CopyBaseFolder(std::string_view path_field);

// Longest relative name handed on, in bytes.
inline constexpr std::size_t kMaxRelativeName = 999;

// The names of the file rows top..bottom (inclusive, ascending) relative to `base`:
// each row's full path from byte base.size() + 1 on (skipping the base folder and the
// delimiter after it), at most kMaxRelativeName bytes, empty when the path is shorter. The
// cut goes by position only, as the folder of a row need not start with the base.
std::vector<std::string> CopyRelativeNames(const ResultTable& table, std::string_view base, int top,
                                           int bottom);

}  // namespace krevona
