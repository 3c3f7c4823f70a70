// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 Krevona File Finder developers
#include "results/sort_order.h"

#include <algorithm>

namespace krevona {

namespace {

unsigned char AsciiLower(unsigned char c) {
  return c >= 'A' && c <= 'Z' ? static_cast<unsigned char>(c + 32) : c;
}

// Where the collator's comparison starts when the texts first differ at i in a byte of
// 0x80 or above. Before i the texts agree up to ASCII case, so a byte below 0x80 there is
// a plain ASCII position in both. The tails start at the last one (the start when there
// is none), which is a character boundary in both texts.
std::size_t CollatedTailStart(std::string_view a, std::size_t i) {
  std::size_t last_ascii = i;
  while (last_ascii > 0 && static_cast<unsigned char>(a[last_ascii - 1]) >= 0x80) --last_ascii;
  return last_ascii > 0 ? last_ascii - 1 : 0;
}

}  // namespace

TextDifference SortOrder::Difference(std::string_view a, std::string_view b) {
  const std::size_t n = std::min(a.size(), b.size());
  std::size_t i = 0;
  for (;;) {
    // Equal bytes need no look: jump to the next difference.
    i = static_cast<std::size_t>(std::mismatch(a.begin() + i, a.begin() + n, b.begin() + i).first -
                                 a.begin());
    if (i == n) break;
    const auto ca = static_cast<unsigned char>(a[i]);
    const auto cb = static_cast<unsigned char>(b[i]);
    if (ca < 0x80 && cb < 0x80) {
      const unsigned char la = AsciiLower(ca);
      const unsigned char lb = AsciiLower(cb);
      if (la != lb) return {la < lb ? -1 : 1, false, 0};
      ++i;
      continue;
    }
    return {0, true, CollatedTailStart(a, i)};
  }
  if (a.size() == b.size()) return {0, false, 0};
  return {a.size() < b.size() ? -1 : 1, false, 0};
}

int SortOrder::Compare(std::string_view a, std::string_view b) const {
  const TextDifference d = Difference(a, b);
  return d.collate ? collator_.Compare(a.substr(d.tail), b.substr(d.tail)) : d.result;
}

}  // namespace krevona
