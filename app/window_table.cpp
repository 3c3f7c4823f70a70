// SPDX-License-Identifier: MIT
#include "app/window_table.h"

#include <algorithm>
#include <numeric>

namespace krevona::app {

namespace {
unsigned char Fold(unsigned char c) { return c >= 'A' && c <= 'Z' ? c + 32 : c; }

// Bytes compare as unsigned, so those of non-ASCII characters sort after ASCII; on a common prefix
// the shorter text comes first, "ab" before "abc".
bool Less(const std::string& a, const std::string& b) {
  const std::size_t n = std::min(a.size(), b.size());
  for (std::size_t i = 0; i < n; ++i) {
    const unsigned char x = Fold(static_cast<unsigned char>(a[i]));
    const unsigned char y = Fold(static_cast<unsigned char>(b[i]));
    if (x != y) return x < y;
  }
  return a.size() < b.size();
}
}  // namespace

std::vector<int> WindowTable::SortByColumn(int column) {
  std::vector<int> order(rows_.size());
  std::iota(order.begin(), order.end(), 0);
  if (rows_.size() < 2) return order;
  std::vector<std::string> keys(rows_.size());
  // Keys are taken before any row is moved from; Cell counts data rows from 1, hence the + 1.
  for (std::size_t k = 0; k < rows_.size(); ++k) keys[k] = Cell(column, static_cast<int>(k) + 1);
  // Stable, so rows with equal folded texts keep their order: b, A, a gives order 1, 2, 0.
  std::stable_sort(order.begin(), order.end(), [&](int x, int y) { return Less(keys[x], keys[y]); });
  std::vector<Row> sorted;
  sorted.reserve(rows_.size());
  for (int k : order) sorted.push_back(std::move(rows_[k]));
  rows_ = std::move(sorted);
  return order;
}

}  // namespace krevona::app
