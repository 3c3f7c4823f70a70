// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 Krevona File Finder developers
// What a content search looks for: the mode chosen from the form's three check boxes.
//
// The mode decides which needles are made (needles.h) and which scans the content test
// runs (content_matcher.h). A run whose content field is empty is name-only whatever
// the boxes say; that is decided after the hex text is normalised.
#pragma once

#include <cstdint>

namespace krevona {

enum SearchMode : int32_t {
  smUnicode = 0,            // UTF-16BE, UTF-16LE and UTF-8 of the text, exact
  smUnicodeIgnoreCase = 1,  // the same three, lower and upper case side by side
  smIgnoreCase = 2,         // the code page's bytes, lower and upper case
  smPlain = 3,              // the code page's bytes, exact
  smHex = 4,                // the bytes written as hexadecimal pairs
  smNameOnly = 5,           // no content test
};

// "Hex" wins over the two other boxes; smNameOnly is never chosen here.
constexpr SearchMode ChooseSearchMode(bool hex, bool unicode, bool ignore_case) {
  if (hex) return smHex;
  if (unicode) return ignore_case ? smUnicodeIgnoreCase : smUnicode;
  return ignore_case ? smIgnoreCase : smPlain;
}

}  // namespace krevona
