// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 Krevona File Finder developers
#include "search/needles.h"

#include "search/case_map.h"
#include "search/hex_text.h"
#include "search/text_encoders.h"

namespace krevona {

// Leaves s.mode alone; PrepareContentSearch sets it to the same mode before the call.
void PrepareNeedles(ContentSearch& s, SearchMode mode, std::string_view text,
                    const CodePage& code_page) {
  switch (mode) {
    case smUnicode:
      // A text of "A" gives 00 41 in code_page_needle, 41 00 in utf16le_needle and 41 in
      // utf8_needle.
      s.code_page_needle = EncodeUtf16Be(text);
      s.utf16le_needle = EncodeUtf16Le(text);
      s.utf8_needle = EncodeUtf8(text);
      break;
    case smUnicodeIgnoreCase: {
      // The case forms are made on the UTF-8 text, before encoding.
      const std::string lower = LowerText(text);
      const std::string upper = UpperText(text);
      s.code_page_needle = EncodeUtf16Be(lower);
      s.code_page_needle_upper = EncodeUtf16Be(upper);
      s.utf16le_needle = EncodeUtf16Le(lower);
      s.utf16le_needle_upper = EncodeUtf16Le(upper);
      s.utf8_needle = EncodeUtf8(lower);
      s.utf8_needle_upper = EncodeUtf8(upper);
      break;
    }
    case smIgnoreCase:
      // LowerText and UpperText work on the UTF-8 text, so the conversion to the code page has to
      // come last.
      s.code_page_needle = code_page.FromUtf8(LowerText(text));
      s.code_page_needle_upper = code_page.FromUtf8(UpperText(text));
      break;
    case smPlain: s.code_page_needle = code_page.FromUtf8(text); break;
    case smHex: s.code_page_needle = HexToBytes(text); break;
    // Needles of an earlier run stay as they were, so the mode, not an empty needle, marks a
    // name-only run.
    case smNameOnly: break;
  }
}

std::string PrepareContentSearch(ContentSearch& search, const ContentFields& fields,
                                 const CodePage& code_page) {
  search.mode = ChooseSearchMode(fields.hex, fields.unicode, fields.ignore_case);
  std::string text = fields.text;
  if (search.mode == smHex) text = FormatHexPairs(FilterHexDigits(text));
  // Tested after the hex clean-up, so a hex text with nothing left also becomes a name-only run;
  // the mode has to change before it is passed to PrepareNeedles.
  if (text.empty()) search.mode = smNameOnly;
  PrepareNeedles(search, search.mode, text, code_page);
  return text;
}

}  // namespace krevona
