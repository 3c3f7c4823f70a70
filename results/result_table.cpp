// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 Krevona File Finder developers
#include "results/result_table.h"

#include <algorithm>
#include <functional>
#include <memory>

#include "platform/text_collator.h"
#include "results/sort_order.h"

namespace krevona {
namespace {

// The stable ascending order of 0..n-1 by key_of(i) under less. A merge sort also stays
// within bounds should the locale's collation and the byte rule ever disagree on
// transitivity, which std::sort does not promise.
template <typename KeyOf, typename Less>
std::vector<uint32_t> StableOrder(std::size_t n, KeyOf key_of, const Less& less) {
  using Key = decltype(key_of(std::size_t{}));
  struct Item {
    Key key;
    uint32_t index;
  };
  std::vector<Item> items(n);
  for (std::size_t i = 0; i < n; ++i) items[i] = {key_of(i), static_cast<uint32_t>(i)};
  std::stable_sort(items.begin(), items.end(),
                   [&](const Item& a, const Item& b) { return less(a.key, b.key); });
  std::vector<uint32_t> order(n);
  for (std::size_t i = 0; i < n; ++i) order[i] = items[i].index;
  return order;
}

}  // namespace

void ResultTable::Reset() {
  rows_.clear();
  rows_.shrink_to_fit();
  folders_.clear();
  folders_.shrink_to_fit();
  found_ = 0;
}

void ResultTable::Append(const FoundFile& file) {
  // Files arrive folder by folder, so comparing with the last folder is enough to share.
  if (folders_.empty() || folders_.back() != file.folder) folders_.emplace_back(file.folder);
  StoredRow row;
  row.name.assign(file.name);
  row.folder = static_cast<uint32_t>(folders_.size() - 1);
  row.size = file.size;
  const LocalDateTime& t = file.modified;
  row.date = {t.year,
              static_cast<uint8_t>(t.month),
              static_cast<uint8_t>(t.day),
              static_cast<uint8_t>(t.hour),
              static_cast<uint8_t>(t.minute),
              static_cast<uint8_t>(t.second)};
  rows_.push_back(std::move(row));
  ++found_;
}

LocalDateTime ResultTable::Unpack(const StoredRow& r) {
  return {r.date.year, r.date.month, r.date.day, r.date.hour, r.date.minute, r.date.second};
}

ResultRow ResultTable::Row(int i) const {
  const StoredRow& r = At(i);
  return {r.name, folders_[r.folder], r.size, Unpack(r)};
}

std::string ResultTable::Text(int i, int column) const {
  const StoredRow& r = At(i);
  switch (column) {
    case kName: return r.name;
    case kPath: return folders_[r.folder];
    case kSize: return FormatSize(r.size, seps_.decimal);
    default: return FormatDateText(Unpack(r), seps_.time);
  }
}

std::vector<int> ResultTable::SortByColumn(int column) {
  if (rows_.size() < 2) return {};
  const std::unique_ptr<TextCollator> collator = MakeTextCollator(collation_locale_);
  return SortByColumn(column, *collator);
}

std::vector<int> ResultTable::SortByColumn(int column, const TextCollator& collator) {
  if (rows_.size() < 2) return {};
  const std::size_t n = rows_.size();

  // Keys are made once per sort: views of the names, ranks of the folders, and the
  // Size and date texts (or a number that orders the dates the same way).
  const SortOrder order(collator);
  std::vector<uint32_t> perm;
  if (column == kName) {
    perm = StableOrder(
        n, [&](std::size_t i) { return std::string_view(rows_[i].name); }, order);
  } else if (column == kPath) {
    // Rows share few folders: order the folder texts once, then the rows by rank.
    const std::vector<uint32_t> by_text = StableOrder(
        folders_.size(), [&](std::size_t i) { return std::string_view(folders_[i]); }, order);
    std::vector<uint32_t> rank(folders_.size());
    for (std::size_t k = 1; k < by_text.size(); ++k) {
      const bool after = order.Compare(folders_[by_text[k - 1]], folders_[by_text[k]]) < 0;
      rank[by_text[k]] = rank[by_text[k - 1]] + (after ? 1 : 0);
    }
    perm = StableOrder(
        n, [&](std::size_t i) { return rank[rows_[i].folder]; }, std::less<>());
  } else if (column == kDate && std::all_of(rows_.begin(), rows_.end(), [](const StoredRow& r) {
               return r.date.year >= 0 && r.date.year <= 9999;
             })) {
    // With four-digit years every date text has the same layout, most significant
    // field first, so the shown fields as one number order them exactly as the texts.
    perm = StableOrder(
        n,
        [&](std::size_t i) {
          const PackedDate& d = rows_[i].date;
          return ((((static_cast<uint64_t>(d.year) * 16 + d.month) * 32 + d.day) * 32 + d.hour) *
                      64 +
                  d.minute) *
                     64 +
                 (d.second & ~1u);
        },
        std::less<>());
  } else {
    std::vector<std::string> texts(n);
    for (std::size_t i = 0; i < n; ++i) texts[i] = Text(static_cast<int>(i), column);
    perm = StableOrder(
        n, [&](std::size_t i) { return std::string_view(texts[i]); }, order);
  }

  bool moved = false;
  for (std::size_t i = 0; i < n && !moved; ++i) moved = perm[i] != i;
  if (!moved) return {};
  std::vector<int> applied(perm.begin(), perm.end());

  // Apply the permutation in place, cycle by cycle, so no second row array is needed.
  for (std::size_t i = 0; i < n; ++i) {
    if (perm[i] == i) continue;
    StoredRow held = std::move(rows_[i]);
    std::size_t j = i;
    for (;;) {
      const std::size_t from = perm[j];
      perm[j] = static_cast<uint32_t>(j);
      if (from == i) {
        rows_[j] = std::move(held);
        break;
      }
      rows_[j] = std::move(rows_[from]);
      j = from;
    }
  }

  return applied;
}

bool ResultTable::Remove(int i) {
  if (i < 0 || i >= RowCount()) return false;
  rows_.erase(rows_.begin() + i);
  return true;
}

std::string ResultTable::ResultsText() const {
  std::string text;
  for (std::size_t i = 0; i < rows_.size(); ++i) {
    if (i > 0) text += "\r\n";
    text += rows_[i].name;
  }
  return text;
}

}  // namespace krevona
