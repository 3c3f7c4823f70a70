// SPDX-License-Identifier: MIT
// The result table as the window uses it. The core table does not sort yet; until it
// does, the header sort lives here with the order of ASCII texts (letters folded to
// lower case) and plain byte order for the rest.
#pragma once

#include <vector>

#include "results/result_table.h"

namespace krevona::app {

class WindowTable final : public ResultTable {
 public:
  using ResultTable::ResultTable;
  // Sorts the data rows by the column's text, ascending, moving each row whole (its raw
  // size included). Returns, for each new data row k, the data row it came from.
  std::vector<int> SortByColumn(int column);
};

}  // namespace krevona::app
