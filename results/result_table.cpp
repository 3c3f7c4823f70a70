// SPDX-License-Identifier: MIT
#include "results/result_table.h"

#include <algorithm>
#include <memory>
#include <numeric>

#include "platform/text_collator.h"
#include "results/sort_order.h"

namespace krevona {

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

  // The texts to compare, once per sort: views of the stored names and folders, and
  // the Size and date texts formatted once each.
  std::vector<std::string> formatted;
  std::vector<std::string_view> keys(n);
  if (column == kSize || column == kDate) {
    formatted.resize(n);
    for (std::size_t i = 0; i < n; ++i) {
      formatted[i] = column == kSize ? FormatSize(rows_[i].size, seps_.decimal)
                                     : FormatDateText(Unpack(rows_[i]), seps_.time);
      keys[i] = formatted[i];
    }
  } else {
    for (std::size_t i = 0; i < n; ++i) {
      keys[i] = column == kName ? std::string_view(rows_[i].name)
                                : std::string_view(folders_[rows_[i].folder]);
    }
  }

  // Sort a permutation, not the rows. A merge sort also stays within bounds should the
  // locale's collation and the byte rule ever disagree on transitivity.
  const SortOrder order(collator);
  std::vector<uint32_t> perm(n);
  std::iota(perm.begin(), perm.end(), 0u);
  std::stable_sort(perm.begin(), perm.end(), [&](uint32_t a, uint32_t b) {
    const std::string_view ka = keys[a], kb = keys[b];
    if (ka.data() == kb.data() && ka.size() == kb.size()) return false;  // shared folder
    return order.Compare(ka, kb) < 0;
  });
  formatted.clear();
  formatted.shrink_to_fit();
  keys.clear();
  keys.shrink_to_fit();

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
