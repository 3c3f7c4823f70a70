// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 Krevona File Finder developers
#include "results/result_table.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <functional>
#include <memory>
#include <new>
#include <type_traits>

#include "platform/scratch_memory.h"
#include "platform/text_collator.h"
#include "results/sort_order.h"
#include "results/text_order_sort.h"

namespace krevona {
namespace {

// n values of a trivially destructible type in scratch memory, made by the caller.
template <typename T>
class ScratchArray {
  static_assert(std::is_trivially_destructible_v<T>);

 public:
  explicit ScratchArray(std::size_t n) : memory_(n * sizeof(T)), size_(n) {}
  T* begin() const { return static_cast<T*>(memory_.data()); }
  T* end() const { return begin() + size_; }

 private:
  ScratchMemory memory_;
  std::size_t size_;
};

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
  const ScratchArray<Item> items(n);
  for (std::size_t i = 0; i < n; ++i)
    new (items.begin() + i) Item{key_of(i), static_cast<uint32_t>(i)};
  std::stable_sort(items.begin(), items.end(),
                   [&](const Item& a, const Item& b) { return less(a.key, b.key); });
  std::vector<uint32_t> order(n);
  for (std::size_t i = 0; i < n; ++i) order[i] = items.begin()[i].index;
  return order;
}

unsigned char AsciiLower(unsigned char c) {
  return c >= 'A' && c <= 'Z' ? static_cast<unsigned char>(c + 32) : c;
}

// The first 16 bytes of a text, ASCII letters folded, most significant first, zeros
// after the text's end.
struct Prefix {
  uint64_t high = 0;  // bytes 0-7
  uint64_t low = 0;   // bytes 8-15

  explicit Prefix(std::string_view text) {
    for (std::size_t i = 0; i < std::min<std::size_t>(text.size(), 16); ++i) {
      const uint64_t byte = AsciiLower(static_cast<unsigned char>(text[i]));
      if (i < 8) high |= byte << (56 - 8 * i);
      else low |= byte << (56 - 8 * (i - 8));
    }
  }
};

// ASCII letters of 8 bytes folded to lower case: 0x20 added to each byte from 'A' to 'Z'.
uint64_t FoldAsciiLetters(uint64_t x) {
  constexpr uint64_t kOnes = 0x0101010101010101u;
  constexpr uint64_t kTops = 0x8080808080808080u;
  const uint64_t low7 = x & ~kTops;
  const uint64_t from_a = (low7 + (0x80 - 'A') * kOnes) & kTops;
  const uint64_t past_z = (low7 + (0x80 - 'Z' - 1) * kOnes) & kTops;
  return x | ((from_a & ~past_z & ~x) >> 2);
}

// One name in the Name sort. The item holds the name's first bytes, so most comparisons,
// the collator's included, read nothing but the two items, which the sort streams
// through; a longer name is read where it lies only when its first bytes do not decide.
struct NameItem {
  static constexpr uint32_t kInline = 32;
  unsigned char head[kInline] = {};  // the name's first bytes, zeros after its end
  uint32_t size;
  uint32_t index;  // the row

  NameItem(std::string_view name, uint32_t row)
      : size(static_cast<uint32_t>(name.size())), index(row) {
    if (!name.empty()) std::memcpy(head, name.data(), std::min<std::size_t>(kInline, name.size()));
  }

  bool Whole() const { return size <= kInline; }
  std::string_view Head() const { return {reinterpret_cast<const char*>(head), size}; }
  uint64_t Word(uint32_t k) const {
    uint64_t w;
    std::memcpy(&w, head + std::size_t{8} * k, 8);
    if constexpr (std::endian::native == std::endian::big) w = __builtin_bswap64(w);
    return FoldAsciiLetters(w);  // byte i of the name in bits 8i to 8i+7
  }
};

// Compares two names as SortOrder does, from their items where it can; name_of(row)
// gives the whole name of a row whose item holds only the first bytes.
template <typename NameOf>
class NameComparer {
 public:
  NameComparer(const TextCollator& collator, NameOf name_of)
      : collator_(collator), order_(collator), name_of_(name_of) {}

  // Before the first byte where the folded heads differ, the names agree byte for byte
  // up to ASCII case. There, two ASCII bytes decide as they are (a zero of a name that
  // has ended sorts first, as a real NUL does); a byte of 0x80 or above against a real
  // byte goes to the collator on both names from the last ASCII byte before it.
  // Anything else compares the whole names.
  bool operator()(const NameItem& x, const NameItem& y) const {
    for (uint32_t k = 0; k < NameItem::kInline / 8; ++k) {
      const uint64_t mine = x.Word(k);
      const uint64_t theirs = y.Word(k);
      if (mine == theirs) continue;
      const auto shift = static_cast<unsigned>(std::countr_zero(mine ^ theirs) & ~7);
      const auto a = static_cast<unsigned>((mine >> shift) & 0xFF);
      const auto b = static_cast<unsigned>((theirs >> shift) & 0xFF);
      if (a < 0x80 && b < 0x80) return a < b;
      if (a == 0 || b == 0) break;
      uint32_t tail = 8 * k + shift / 8;
      while (tail > 0 && x.head[tail - 1] >= 0x80) --tail;
      tail = tail > 0 ? tail - 1 : 0;
      return collator_.Compare(Name(x).substr(tail), Name(y).substr(tail)) < 0;
    }
    return order_.Compare(Name(x), Name(y)) < 0;
  }

 private:
  std::string_view Name(const NameItem& item) const {
    return item.Whole() ? item.Head() : name_of_(item.index);
  }

  const TextCollator& collator_;
  SortOrder order_;
  NameOf name_of_;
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
  const auto group_of = [this](const StoredRow& r) {
    const std::string_view name = NameOf(r);
    return TextOrderGroup(reinterpret_cast<const unsigned char*>(name.data()), name.size());
  };
  const TextOrderGroupStarts start = CountTextOrderGroups(rows_.begin(), rows_.end(), group_of);
  // Each name's item is made in its group's place.
  const ScratchArray<NameItem> items(n);
  TextOrderGroupStarts next = start;
  uint32_t row = 0;
  for (const StoredRow& r : rows_)
    new (items.begin() + next[group_of(r)]++) NameItem(NameOf(r), row++);
  const auto name_of = [this](uint32_t at) { return NameOf(rows_[at]); };
  std::vector<uint32_t> perm;
  perm.reserve(n);
  SortGroupsByTextOrder(
      items.begin(), start, NameComparer(collator, name_of),
      [](const NameItem& v) { return v.index; },
      [&perm](const NameItem& v) { perm.push_back(v.index); });
  return perm;
}

std::vector<uint32_t> ResultTable::SizeOrder() const {
  const std::size_t n = rows_.size();
  // A Size text is short and plain ASCII: when every one is at most 16 such bytes,
  // its folded bytes as a number order it exactly as the text (a shorter text has
  // zeros where a longer one goes on), equal numbers meaning equal texts.
  const ScratchArray<Prefix> keys(n);
  SizeText buffer;
  for (std::size_t i = 0; i < n; ++i) {
    const std::string_view text = FormatSize(rows_[i].size, seps_.decimal, buffer);
    const bool whole = text.size() <= 16 && std::all_of(text.begin(), text.end(), [](char c) {
                         return c != 0 && static_cast<unsigned char>(c) < 0x80;
                       });
    if (!whole) return {};
    new (keys.begin() + i) Prefix(text);
  }
  return StableOrder(
      n, [&](std::size_t i) { return std::pair(keys.begin()[i].high, keys.begin()[i].low); },
      std::less<>());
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

  // The rows are gathered in their new order into one block, then copied back in place:
  // the reads of the old rows are random but independent of each other, so the processor
  // overlaps their cache misses, which following the permutation's cycles in place
  // cannot (each step there waits for the one before). The block is returned at once,
  // and the store keeps its own memory.
  {
    const ScratchArray<StoredRow> sorted(n);
    StoredRow* to = sorted.begin();
    for (const uint32_t from : perm) new (to++) StoredRow(rows_[from]);
    std::copy(sorted.begin(), sorted.end(), rows_.begin());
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
