// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 Krevona File Finder developers
#include "results/result_table.h"

#include <algorithm>
#include <bit>
#include <cstring>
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

unsigned char AsciiLower(unsigned char c) {
  return c >= 'A' && c <= 'Z' ? static_cast<unsigned char>(c + 32) : c;
}

// The first 16 bytes of a text, ASCII letters folded, most significant first, zeros
// after the text's end, and the text's length (at most 16 counts).
struct Prefix {
  uint64_t high = 0;  // bytes 0-7
  uint64_t low = 0;   // bytes 8-15
  uint32_t size = 0;

  explicit Prefix(std::string_view text)
      : size(static_cast<uint32_t>(std::min<std::size_t>(text.size(), 16))) {
    for (uint32_t i = 0; i < size; ++i) {
      const uint64_t byte = AsciiLower(static_cast<unsigned char>(text[i]));
      if (i < 8) high |= byte << (56 - 8 * i);
      else low |= byte << (56 - 8 * (i - 8));
    }
  }
  // Negative or positive when the prefixes alone decide the order of their texts, 0
  // when the texts must be compared. Before the first position where the stored bytes
  // differ, the texts agree byte for byte up to ASCII case (folded ASCII bytes are below
  // 0x80, other bytes are kept), which the byte rule passes over. There, a text that has
  // ended is the shorter and comes first; two ASCII bytes decide as they are; a byte of
  // 0x80 or above leaves it to the collator.
  // kCollateWhole when the collator is to compare the whole texts.
  static constexpr int kCollateWhole = 2;
  int Compare(const Prefix& other) const {
    const uint64_t xh = high ^ other.high;
    const uint64_t x = xh != 0 ? xh : low ^ other.low;
    if (x == 0) return 0;
    const auto at = static_cast<uint32_t>(std::countl_zero(x) / 8 + (xh != 0 ? 0 : 8));
    if (at >= size) return -1;
    if (at >= other.size) return 1;
    const unsigned shift = 56 - 8 * (at % 8);
    const auto a = static_cast<unsigned>(((at < 8 ? high : low) >> shift) & 0xFF);
    const auto b = static_cast<unsigned>(((at < 8 ? other.high : other.low) >> shift) & 0xFF);
    if (a < 0x80 && b < 0x80) return a < b ? -1 : 1;
    // The collator's texts start at the last ASCII byte before `at`: at the start when
    // the bytes from 1 to there are all 0x80 or above.
    for (uint32_t i = 1; i < at; ++i) {
      if ((((i < 8 ? high : low) >> (56 - 8 * (i % 8))) & 0xFF) < 0x80) return 0;
    }
    return kCollateWhole;
  }
};

// Compares whole texts as SortOrder does. Where the collator must compare two texts from
// their starts (their first difference has no ASCII byte before it), it compares the
// texts' collation keys instead, made once per text when first needed: the same answer
// as the collator's, without converting both texts again at every comparison.
class TextComparer {
 public:
  TextComparer(const TextCollator& collator, std::size_t n) : collator_(collator) {
    std::string probe;
    if (collator_.AppendSortKey("a", probe)) keys_.assign(n, {kNoKey, 0});
  }

  int Compare(std::string_view a, uint32_t ia, std::string_view b, uint32_t ib) {
    const TextDifference d = SortOrder::Difference(a, b);
    if (!d.collate) return d.result;
    if (d.tail == 0 && !keys_.empty() && MakeKey(a, ia) && MakeKey(b, ib)) {
      // Both keys are made before either is looked at: making one may move the store.
      const std::string_view store(key_bytes_);
      const KeyPlace pa = keys_[ia];
      const KeyPlace pb = keys_[ib];
      return store.substr(pa.at, pa.size).compare(store.substr(pb.at, pb.size));
    }
    return collator_.Compare(a.substr(d.tail), b.substr(d.tail));
  }

 private:
  static constexpr uint32_t kNoKey = 0xFFFFFFFFu;
  struct KeyPlace {
    uint32_t at;
    uint32_t size;
  };

  // Makes the text's key unless it is there; false when the key store is full.
  bool MakeKey(std::string_view text, uint32_t i) {
    KeyPlace& place = keys_[i];
    if (place.at != kNoKey) return true;
    const std::size_t at = key_bytes_.size();
    if (at >= kNoKey) return false;
    collator_.AppendSortKey(text, key_bytes_);
    place = {static_cast<uint32_t>(at), static_cast<uint32_t>(key_bytes_.size() - at)};
    return true;
  }

  const TextCollator& collator_;
  std::vector<KeyPlace> keys_;  // empty when the collator makes no keys
  std::string key_bytes_;
};

}  // namespace

uint64_t ResultTable::TextArena::Add(std::string_view text) {
  if (text.empty()) return 0;
  if (text.size() > kChunkSize - used_) {
    // A text longer than a chunk gets one of its own; the next text opens a new chunk.
    const std::size_t size = std::max(text.size(), kChunkSize);
    chunks_.push_back(std::make_unique_for_overwrite<char[]>(size));
    used_ = 0;
  }
  const uint64_t place = (static_cast<uint64_t>(chunks_.size() - 1) << kChunkBits) | used_;
  std::memcpy(chunks_.back().get() + used_, text.data(), text.size());
  used_ = std::min(used_ + text.size(), kChunkSize);
  return place;
}

void ResultTable::TextArena::Clear() {
  chunks_.clear();
  chunks_.shrink_to_fit();
  used_ = kChunkSize;
}

uint64_t ResultTable::PackDate(const LocalDateTime& t) {
  auto field = [](int v, int shift) { return static_cast<uint64_t>(v & 63) << shift; };
  return (static_cast<uint64_t>(static_cast<uint32_t>(t.year)) << 32) | field(t.month, 24) |
         field(t.day, 18) | field(t.hour, 12) | field(t.minute, 6) | field(t.second, 0);
}

LocalDateTime ResultTable::UnpackDate(uint64_t p) {
  auto field = [p](int shift) { return static_cast<int>((p >> shift) & 63); };
  return {static_cast<int32_t>(static_cast<uint32_t>(p >> 32)),
          field(24),
          field(18),
          field(12),
          field(6),
          field(0)};
}

void ResultTable::Reset() {
  rows_.clear();
  rows_.shrink_to_fit();
  names_.Clear();
  folders_.clear();
  folders_.shrink_to_fit();
  found_ = 0;
}

void ResultTable::Append(const FoundFile& file) {
  // Files arrive folder by folder, so comparing with the last folder is enough to share.
  if (folders_.empty() || folders_.back() != file.folder) folders_.emplace_back(file.folder);
  StoredRow row;
  row.name_at = names_.Add(file.name);
  row.name_size = static_cast<uint32_t>(file.name.size());
  row.folder = static_cast<uint32_t>(folders_.size() - 1);
  row.size = file.size;
  row.date = PackDate(file.modified);
  rows_.push_back(row);
  ++found_;
}

ResultRow ResultTable::Row(int i) const {
  const StoredRow& r = At(i);
  return {NameOf(r), folders_[r.folder], r.size, UnpackDate(r.date)};
}

std::string ResultTable::Text(int i, int column) const {
  const StoredRow& r = At(i);
  switch (column) {
    case kName: return std::string(NameOf(r));
    case kPath: return folders_[r.folder];
    case kSize: return FormatSize(r.size, seps_.decimal);
    default: return FormatDateText(UnpackDate(r.date), seps_.time);
  }
}

std::vector<int> ResultTable::SortByColumn(int column) {
  if (rows_.size() < 2) return {};
  const std::unique_ptr<TextCollator> collator = MakeTextCollator(collation_locale_);
  return SortByColumn(column, *collator);
}

std::vector<uint32_t> ResultTable::NameOrder(const TextCollator& collator) const {
  const std::size_t n = rows_.size();
  // Most comparisons are decided by the first 16 bytes, folded into two numbers, or
  // where the collator decides on the whole texts, by the heads of their collation
  // keys, made when first needed. The items point at the names, so the rest of a
  // comparison reads no row.
  struct Item {
    Prefix prefix;
    const char* name;
    uint32_t size;
    uint32_t index;
    mutable uint64_t head = 0;
    mutable int head_state = 0;  // 0 not made yet, 1 made, 2 none
  };
  std::vector<Item> items;
  items.reserve(n);
  for (std::size_t i = 0; i < n; ++i) {
    const std::string_view name = NameOf(rows_[i]);
    items.push_back(
        {Prefix(name), name.data(), static_cast<uint32_t>(name.size()), static_cast<uint32_t>(i)});
  }
  const auto has_head = [&](const Item& item) {
    if (item.head_state == 0) {
      item.head_state = collator.SortKeyHead({item.name, item.size}, item.head) ? 1 : 2;
    }
    return item.head_state == 1;
  };
  TextComparer texts(collator, n);
  std::stable_sort(items.begin(), items.end(), [&](const Item& a, const Item& b) {
    const int r = a.prefix.Compare(b.prefix);
    if (r == -1 || r == 1) return r < 0;
    if (r == Prefix::kCollateWhole && has_head(a) && has_head(b) && a.head != b.head) {
      return a.head < b.head;
    }
    return texts.Compare({a.name, a.size}, a.index, {b.name, b.size}, b.index) < 0;
  });
  std::vector<uint32_t> perm(n);
  for (std::size_t k = 0; k < n; ++k) perm[k] = items[k].index;
  return perm;
}

std::vector<uint32_t> ResultTable::SizeOrder() const {
  const std::size_t n = rows_.size();
  // A Size text is short and plain ASCII: when every one is at most 16 such bytes,
  // its folded bytes as a number order it exactly as the text (a shorter text has
  // zeros where a longer one goes on), equal numbers meaning equal texts.
  std::vector<Prefix> keys;
  keys.reserve(n);
  bool whole = true;
  for (std::size_t i = 0; i < n && whole; ++i) {
    const std::string text = FormatSize(rows_[i].size, seps_.decimal);
    whole = text.size() <= 16 && std::all_of(text.begin(), text.end(), [](char c) {
              return c != 0 && static_cast<unsigned char>(c) < 0x80;
            });
    keys.emplace_back(text);
  }
  if (!whole) return {};
  return StableOrder(
      n, [&](std::size_t i) { return std::pair(keys[i].high, keys[i].low); }, std::less<>());
}

std::vector<uint32_t> ResultTable::SortedOrder(int column, const TextCollator& collator) const {
  const std::size_t n = rows_.size();
  const SortOrder order(collator);
  if (column == kName) return NameOrder(collator);
  if (column == kPath) {
    // Rows share few folders: order the folder texts once, then the rows by rank.
    const std::vector<uint32_t> by_text = StableOrder(
        folders_.size(), [&](std::size_t i) { return std::string_view(folders_[i]); }, order);
    std::vector<uint32_t> rank(folders_.size());
    for (std::size_t k = 1; k < by_text.size(); ++k) {
      const bool after = order.Compare(folders_[by_text[k - 1]], folders_[by_text[k]]) < 0;
      rank[by_text[k]] = rank[by_text[k - 1]] + (after ? 1 : 0);
    }
    return StableOrder(
        n, [&](std::size_t i) { return rank[rows_[i].folder]; }, std::less<>());
  }
  if (column == kDate && std::all_of(rows_.begin(), rows_.end(), [](const StoredRow& r) {
        const auto year = static_cast<int32_t>(static_cast<uint32_t>(r.date >> 32));
        return year >= 0 && year <= 9999;
      })) {
    // With four-digit years every date text has the same layout, most significant
    // field first, and the packed date holds the fields in that order: as a number with
    // the seconds rounded down to even, as the text shows them, it orders the rows as
    // their texts.
    return StableOrder(
        n, [&](std::size_t i) { return rows_[i].date & ~uint64_t{1}; }, std::less<>());
  }
  if (column == kSize) {
    if (std::vector<uint32_t> perm = SizeOrder(); !perm.empty()) return perm;
  }
  std::vector<std::string> texts(n);
  for (std::size_t i = 0; i < n; ++i) texts[i] = Text(static_cast<int>(i), column);
  return StableOrder(
      n, [&](std::size_t i) { return std::string_view(texts[i]); }, order);
}

std::vector<int> ResultTable::SortByColumn(int column, const TextCollator& collator) {
  if (rows_.size() < 2) return {};
  const std::size_t n = rows_.size();
  std::vector<uint32_t> perm = SortedOrder(column, collator);

  bool moved = false;
  for (std::size_t i = 0; i < n && !moved; ++i) moved = perm[i] != i;
  if (!moved) return {};
  std::vector<int> applied(perm.begin(), perm.end());

  // Apply the permutation in place, cycle by cycle, so no second row array is needed.
  for (std::size_t i = 0; i < n; ++i) {
    if (perm[i] == i) continue;
    const StoredRow held = rows_[i];
    std::size_t j = i;
    for (;;) {
      const std::size_t from = perm[j];
      perm[j] = static_cast<uint32_t>(j);
      if (from == i) {
        rows_[j] = held;
        break;
      }
      rows_[j] = rows_[from];
      j = from;
    }
  }

  return applied;
}

ResultTable::ArrangedRows ResultTable::ArrangeRows(const std::vector<uint32_t>& order) const {
  ArrangedRows arranged;
  if (order.size() != rows_.size()) return arranged;  // not an order of these rows
  bool moved = false;
  for (std::size_t k = 0; k < order.size() && !moved; ++k) moved = order[k] != k;
  if (!moved) return arranged;
  arranged.order_.assign(order.begin(), order.end());
  for (const uint32_t from : order) arranged.rows_.push_back(rows_[from]);
  return arranged;
}

std::vector<int> ResultTable::ApplyArranged(ArrangedRows arranged) {
  if (arranged.rows_.empty() || arranged.rows_.size() != rows_.size()) return {};
  rows_.swap(arranged.rows_);
  return std::move(arranged.order_);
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
    text += NameOf(rows_[i]);
  }
  return text;
}

}  // namespace krevona
