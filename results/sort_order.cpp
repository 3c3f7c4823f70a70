// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 Krevona File Finder developers
#include "results/sort_order.h"

#include <algorithm>

namespace krevona {

int SortOrder::Compare(std::string_view a, std::string_view b) const {
  const std::size_t n = std::min(a.size(), b.size());
  std::size_t i = 0;
  for (;;) {
    // Equal bytes need no look: jump to the next difference.
    i = static_cast<std::size_t>(std::mismatch(a.begin() + i, a.begin() + n, b.begin() + i).first -
                                 a.begin());
    if (i == n) break;
    unsigned char ca = static_cast<unsigned char>(a[i]);
    unsigned char cb = static_cast<unsigned char>(b[i]);
    if (ca < 0x80 && cb < 0x80) {
      if (ca >= 'A' && ca <= 'Z') ca += 32;
      if (cb >= 'A' && cb <= 'Z') cb += 32;
      if (ca != cb) return ca < cb ? -1 : 1;
      ++i;
      continue;
    }
    // Before i the texts agree up to ASCII case, so a byte below 0x80 there is a plain
    // ASCII position in both. The tails start at the last one (the start when there is
    // none), which is a character boundary in both texts.
    std::size_t last_ascii = i;
    while (last_ascii > 0 && static_cast<unsigned char>(a[last_ascii - 1]) >= 0x80) --last_ascii;
    last_ascii = last_ascii > 0 ? last_ascii - 1 : 0;
    return collator_.Compare(a.substr(last_ascii), b.substr(last_ascii));
  }
  if (a.size() == b.size()) return 0;
  return a.size() < b.size() ? -1 : 1;
}

}  // namespace krevona
