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

// The 8 bytes of a text from `at` on as one number, most significant first, ASCII
// letters folded to lower case, zeros after the text's end.
uint64_t FoldedWord(std::string_view text, std::size_t at) {
  unsigned char bytes[8] = {};
  if (at < text.size())
    std::memcpy(bytes, text.data() + at, std::min<std::size_t>(8, text.size() - at));
  uint64_t x = 0;
  for (const unsigned char b : bytes) x = x << 8 | b;
  // Per byte: 0x20 added where the byte is 'A' to 'Z' (top bit clear, low 7 bits in range).
  constexpr uint64_t kOnes = 0x0101010101010101u;
  constexpr uint64_t kTops = 0x8080808080808080u;
  const uint64_t low7 = x & ~kTops;
  const uint64_t from_a = (low7 + (0x80 - 'A') * kOnes) & kTops;
  const uint64_t past_z = (low7 + (0x80 - 'Z' - 1) * kOnes) & kTops;
  return x | ((from_a & ~past_z & ~x) >> 2);
}

// One name in the Name sort: its first 16 bytes folded as two numbers, which decide most
// comparisons without reading the name, and where the name lies.
struct NameItem {
  uint64_t high = 0;  // folded bytes 0-7
  uint64_t low = 0;   // folded bytes 8-15
  const char* text = nullptr;
  uint32_t size = 0;
  uint32_t index = 0;

  NameItem() = default;
  NameItem(std::string_view name, uint32_t row)
      : high(FoldedWord(name, 0)),
        low(FoldedWord(name, 8)),
        text(name.data()),
        size(static_cast<uint32_t>(name.size())),
        index(row) {}

  std::string_view Name() const { return {text, size}; }

  // As order.Compare(Name(), other.Name()). Before the first byte where the folded
  // numbers differ, the names agree byte for byte up to ASCII case. There, two ASCII
  // bytes decide as they are (a zero of a name that has ended sorts first, as a real NUL
  // does); a byte of 0x80 or above against a real byte goes to the collator on both
  // names from the last ASCII byte before it. Anything else reads the whole names.
  int Compare(const NameItem& other, const SortOrder& order, const TextCollator& collator) const {
    uint64_t x = high ^ other.high;
    uint32_t base = 0;
    uint64_t mine = high;
    uint64_t theirs = other.high;
    if (x == 0) {
      x = low ^ other.low;
      if (x == 0) return order.Compare(Name(), other.Name());
      base = 8;
      mine = low;
      theirs = other.low;
    }
    const auto skip = static_cast<unsigned>(std::countl_zero(x) & ~7);
    const auto a = static_cast<unsigned>((mine << skip) >> 56);
    const auto b = static_cast<unsigned>((theirs << skip) >> 56);
    if (a < 0x80 && b < 0x80) return a < b ? -1 : 1;
    if (a == 0 || b == 0) return order.Compare(Name(), other.Name());
    // The bytes before the difference, in order, end with the latest ones in `mine`.
    const uint32_t at = base + skip / 8;
    uint32_t tail = 0;
    for (uint32_t i = at; i > 0; --i) {
      const uint64_t word = i - 1 < 8 ? high : low;
      if (((word >> (56 - 8 * ((i - 1) % 8))) & 0xFF) < 0x80) {
        tail = i - 1;
        break;
      }
    }
    return collator.Compare(Name().substr(tail), other.Name().substr(tail));
  }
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
  std::vector<NameItem> items(n);
  for (std::size_t i = 0; i < n; ++i) {
    const StoredRow& r = rows_[i];
    items[i] = NameItem(NameOf(r), static_cast<uint32_t>(i));
  }
  const SortOrder order(collator);
  std::stable_sort(items.begin(), items.end(), [&](const NameItem& a, const NameItem& b) {
    return a.Compare(b, order, collator) < 0;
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
