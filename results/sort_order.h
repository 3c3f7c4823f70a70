// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 Krevona File Finder developers
// The order of two cell texts in a header sort.
//
// Texts are compared byte by byte with ASCII letters folded to lower case, so plain
// ASCII names sort by byte value ("_x" < "a" < "B" < "c" < "~"), not by the locale. At
// the first difference that involves a byte of 0x80 or above, the two tails from the
// last plain-ASCII position on are handed to the locale's collator, which decides.
#pragma once

#include <string_view>

#include "platform/text_collator.h"

namespace krevona {

class SortOrder {
 public:
  explicit SortOrder(const TextCollator& collator) : collator_(collator) {}
  // Negative, zero or positive as a sorts before, equal to or after b.
  int Compare(std::string_view a, std::string_view b) const;
  bool operator()(std::string_view a, std::string_view b) const { return Compare(a, b) < 0; }

 private:
  const TextCollator& collator_;
};

}  // namespace krevona
