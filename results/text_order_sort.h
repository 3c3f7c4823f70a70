// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 Krevona File Finder developers
// The stable sort of a header click by a text column, done in steps the header
// comparison (results/sort_order.h) allows.
//
// Two texts whose first bytes are plain ASCII and differ after folding are ordered by
// those bytes alone. So the texts are first dealt into one group per folded first byte,
// in that byte's order, plus one group of texts that start with a byte of 0x80 or above;
// each group is sorted stably, and the non-ASCII group, which the collator places among
// the others, is merged in last. Each group is a fraction of the rows, which spares the
// merge sort its widest passes.
//
// Where the comparison is a strict weak order on the texts, this is the one stable
// order: equal texts keep their order, also across the final merge, which takes the
// earlier row first. Where the byte rule and the locale's collation disagree (the bytes
// put "0" before "_", the root collation "_" before "€" before "0"), the comparison is
// not transitive and every sort algorithm gives an order of its own; this one then
// gives the same order for the same rows whatever compares them, which is how its
// fast comparison is tested against the plain one.
#pragma once

#include <algorithm>
#include <array>
#include <cstddef>

namespace krevona {

// The group of a text: its first byte with ASCII letters folded when that byte is below
// 0x80 (0 for an empty text), kNonAsciiGroup otherwise.
inline constexpr unsigned kNonAsciiGroup = 128;
inline constexpr unsigned kTextOrderGroups = kNonAsciiGroup + 1;

inline unsigned TextOrderGroup(const unsigned char* text, std::size_t size) {
  if (size == 0) return 0;
  const unsigned char c = text[0];
  if (c >= 0x80) return kNonAsciiGroup;
  return c >= 'A' && c <= 'Z' ? c + 32u : c;
}

// Where each group starts when values are placed group by group, groups in order and
// each value's group given by group_of; the last entry is the number of values.
using TextOrderGroupStarts = std::array<std::size_t, kTextOrderGroups + 1>;

template <typename It, typename GroupOf>
TextOrderGroupStarts CountTextOrderGroups(It first, It last, GroupOf group_of) {
  TextOrderGroupStarts start{};
  for (It v = first; v != last; ++v) ++start[group_of(*v) + 1];
  for (std::size_t g = 1; g < start.size(); ++g) start[g] += start[g - 1];
  return start;
}

// Sorts values placed group by group from first on, each group in the values' order
// before the sort, as `start` says, and hands them to emit in their sorted order. less
// must order texts of different ASCII groups by their group; row_of(v) is v's place
// before the sort, which decides between equal values of the non-ASCII group and the
// rest (the earlier one first). The merge of the last step only reads: the values stay
// sorted group by group, not as a whole.
template <typename T, typename Less, typename RowOf, typename Emit>
void SortGroupsByTextOrder(T* first, const TextOrderGroupStarts& start, const Less& less,
                           RowOf row_of, Emit emit) {
  for (std::size_t g = 0; g < kTextOrderGroups; ++g)
    std::stable_sort(first + start[g], first + start[g + 1], less);
  const T* ascii = first;
  const T* const ascii_end = first + start[kNonAsciiGroup];
  const T* other = ascii_end;
  const T* const other_end = first + start[kTextOrderGroups];
  while (ascii != ascii_end && other != other_end) {
    const bool take_other =
        less(*other, *ascii) || (!less(*ascii, *other) && row_of(*other) < row_of(*ascii));
    emit(take_other ? *other++ : *ascii++);
  }
  for (; ascii != ascii_end; ++ascii) emit(*ascii);
  for (; other != other_end; ++other) emit(*other);
}

}  // namespace krevona
