// SPDX-License-Identifier: MIT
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

std::string_view HeaderText(int column) {
  static constexpr std::string_view kHeaders[] = {"Name", "Path", "Size", "Modif.date"};
  return kHeaders[column];
}

void ResultTable::Reset() {
  rows_.clear();
  rows_.shrink_to_fit();
  folders_.clear();
  folders_.shrink_to_fit();
  blank_ = true;
  found_ = 0;
  notified_rows_ = 0;
  observer_blank_ = true;
  if (observer_) observer_->TableReset();
}

void ResultTable::SetObserver(ResultTableObserver* observer) {
  observer_ = observer;
  notified_rows_ = DataRowCount();
  observer_blank_ = blank_;
}

void ResultTable::NotifyAppends() {
  if (notified_rows_ >= DataRowCount()) return;
  const int first = notified_rows_ + 1;
  const bool filled_blank = observer_blank_;
  notified_rows_ = DataRowCount();
  observer_blank_ = false;
  if (observer_) observer_->RowsAppended(first, DataRowCount(), filled_blank);
}

void ResultTable::AddResultRow(const FoundFile& file) {
  // Files arrive folder by folder, so comparing with the last folder is enough to share.
  if (folders_.empty() || folders_.back() != file.folder) folders_.emplace_back(file.folder);
  Row row;
  row.name.assign(file.name);
  row.folder = static_cast<uint32_t>(folders_.size() - 1);
  row.size = file.size;
  const LocalDateTime& t = file.modified;
  row.date = {t.year, static_cast<uint8_t>(t.month), static_cast<uint8_t>(t.day),
              static_cast<uint8_t>(t.hour), static_cast<uint8_t>(t.minute),
              static_cast<uint8_t>(t.second)};
  rows_.push_back(std::move(row));
  blank_ = false;
  ++found_;
}

LocalDateTime ResultTable::Unpack(const Row& r) {
  return {r.date.year, r.date.month, r.date.day, r.date.hour, r.date.minute, r.date.second};
}

std::string ResultTable::Cell(int column, int row) const {
  if (row == 0) return std::string(HeaderText(column));
  if (blank_) return {};
  const Row& r = RowAt(row);
  switch (column) {
    case kName: return r.name;
    case kPath: return folders_[r.folder];
    case kSize: return FormatSize(r.size, seps_.decimal);
    default: return FormatDateText(Unpack(r), seps_.time);
  }
}

void ResultTable::SortByColumn(int column) {
  if (blank_ || rows_.size() < 2) return;
  const std::unique_ptr<TextCollator> collator = MakeTextCollator(collation_locale_);
  SortByColumn(column, *collator);
}

void ResultTable::SortByColumn(int column, const TextCollator& collator) {
  if (blank_ || rows_.size() < 2) return;
  NotifyAppends();
  const std::size_t n = rows_.size();

  // Keys are made once per sort: views of the names, ranks of the folders, and the
  // Size and date texts (or a number that orders the dates the same way).
  const SortOrder order(collator);
  std::vector<uint32_t> perm;
  if (column == kName) {
    perm = StableOrder(n, [&](std::size_t i) { return std::string_view(rows_[i].name); }, order);
  } else if (column == kPath) {
    // Rows share few folders: order the folder texts once, then the rows by rank.
    const std::vector<uint32_t> by_text = StableOrder(
        folders_.size(), [&](std::size_t i) { return std::string_view(folders_[i]); }, order);
    std::vector<uint32_t> rank(folders_.size());
    for (std::size_t k = 1; k < by_text.size(); ++k) {
      const bool after = order.Compare(folders_[by_text[k - 1]], folders_[by_text[k]]) < 0;
      rank[by_text[k]] = rank[by_text[k - 1]] + (after ? 1 : 0);
    }
    perm = StableOrder(n, [&](std::size_t i) { return rank[rows_[i].folder]; }, std::less<>());
  } else if (column == kDate && std::all_of(rows_.begin(), rows_.end(), [](const Row& r) {
               return r.date.year >= 0 && r.date.year <= 9999;
             })) {
    // With four-digit years every date text has the same layout, most significant
    // field first, so the shown fields as one number order them exactly as the texts.
    perm = StableOrder(n, [&](std::size_t i) {
      const PackedDate& d = rows_[i].date;
      return ((((static_cast<uint64_t>(d.year) * 16 + d.month) * 32 + d.day) * 32 + d.hour) * 64 +
              d.minute) * 64 + (d.second & ~1u);
    }, std::less<>());
  } else {
    std::vector<std::string> texts(n);
    for (std::size_t i = 0; i < n; ++i) texts[i] = Cell(column, static_cast<int>(i) + 1);
    perm = StableOrder(n, [&](std::size_t i) { return std::string_view(texts[i]); }, order);
  }

  bool moved = false;
  for (std::size_t i = 0; i < n && !moved; ++i) moved = perm[i] != i;
  if (!moved) return;

  std::vector<int> new_row;
  if (observer_) {
    new_row.resize(n);
    for (std::size_t i = 0; i < n; ++i) new_row[perm[i]] = static_cast<int>(i) + 1;
  }

  // Apply the permutation in place, cycle by cycle, so no second row array is needed.
  for (std::size_t i = 0; i < n; ++i) {
    if (perm[i] == i) continue;
    Row held = std::move(rows_[i]);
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

  if (observer_) observer_->RowsReordered(new_row);
}

bool ResultTable::RemoveRow(int row) {
  if (blank_ || row < 1 || row > DataRowCount()) return false;
  NotifyAppends();
  rows_.erase(rows_.begin() + (row - 1));
  --notified_rows_;
  if (observer_) observer_->RowRemoved(row);
  return true;
}

std::string ResultTable::ResultsText() const {
  std::string text;
  for (int r = 1; r <= DataRowCount(); ++r) {
    if (r > 1) text += "\r\n";
    text += RowAt(r).name;
  }
  return text;
}

}  // namespace krevona
