// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 Krevona File Finder developers
// The order of two cell texts in a header sort.
//
// Texts are compared byte by byte with ASCII letters folded to lower case, so plain
// ASCII names sort by byte value ("_x" < "a" < "B" < "c" < "~"), not by the locale. At
// the first difference that involves a byte of 0x80 or above, the two tails from the
// last plain-ASCII position on are handed to the locale's collator, which decides.
#pragma once

#include <cstddef>
#include <string_view>

#include "platform/text_collator.h"

namespace krevona {

// Where two texts first differ for the order: decided by the bytes (`result`), or to be
// decided by the collator on both texts from byte `tail` on (`collate`).
struct TextDifference {
  int result = 0;
  bool collate = false;
  std::size_t tail = 0;
};

class SortOrder {
 public:
  explicit SortOrder(const TextCollator& collator) : collator_(collator) {}
  // Negative, zero or positive as a sorts before, equal to or after b.
  int Compare(std::string_view a, std::string_view b) const;
  bool operator()(std::string_view a, std::string_view b) const { return Compare(a, b) < 0; }
  // The byte rule alone: Compare is this, with the collator asked when `collate` is set.
  static TextDifference Difference(std::string_view a, std::string_view b);

 private:
  const TextCollator& collator_;
};

}  // namespace krevona
