// SPDX-License-Identifier: MIT
#include "results/sort_order.h"

#include <algorithm>

namespace krevona {

int SortOrder::Compare(std::string_view a, std::string_view b) const {
  const std::size_t n = std::min(a.size(), b.size());
  std::size_t last_ascii = 0;  // the start when no plain-ASCII position was seen
  for (std::size_t i = 0; i < n; ++i) {
    unsigned char ca = static_cast<unsigned char>(a[i]);
    unsigned char cb = static_cast<unsigned char>(b[i]);
    if (ca == cb) {
      if (ca < 0x80) last_ascii = i;
      continue;
    }
    if (ca < 0x80 && cb < 0x80) {
      last_ascii = i;
      if (ca >= 'A' && ca <= 'Z') ca += 32;
      if (cb >= 'A' && cb <= 'Z') cb += 32;
      if (ca == cb) continue;
      return ca < cb ? -1 : 1;
    }
    // The tails start on a character boundary, since last_ascii is an ASCII byte (or 0).
    return collator_.Compare(a.substr(last_ascii), b.substr(last_ascii));
  }
  if (a.size() == b.size()) return 0;
  return a.size() < b.size() ? -1 : 1;
}

}  // namespace krevona
