// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 Krevona File Finder developers
// The Name sort's steps (results/text_order_sort.h) over whole texts, for tests to compare
// the table's sort with.
#pragma once

#include <algorithm>
#include <cstddef>
#include <string>
#include <vector>

#include "results/text_order_sort.h"

namespace krevona::testing {

// The indices of texts in the order the steps give with `less` on the whole texts.
template <typename Less>
std::vector<int> TextOrderRows(const std::vector<std::string>& texts, const Less& less) {
  const auto group_of = [&](int i) {
    const std::string& text = texts[static_cast<std::size_t>(i)];
    return TextOrderGroup(reinterpret_cast<const unsigned char*>(text.data()), text.size());
  };
  std::vector<int> rows(texts.size());
  for (std::size_t i = 0; i < rows.size(); ++i) rows[i] = static_cast<int>(i);
  std::stable_sort(rows.begin(), rows.end(),
                   [&](int a, int b) { return group_of(a) < group_of(b); });
  std::vector<int> sorted;
  SortGroupsByTextOrder(
      rows.data(), CountTextOrderGroups(rows.begin(), rows.end(), group_of),
      [&](int a, int b) {
        return less(texts[static_cast<std::size_t>(a)], texts[static_cast<std::size_t>(b)]);
      },
      [](int row) { return row; }, [&](int row) { sorted.push_back(row); });
  return sorted;
}

}  // namespace krevona::testing
