// SPDX-License-Identifier: MIT
#include "search/needles.h"

#include "search/case_map.h"
#include "search/hex_text.h"
#include "search/text_encoders.h"

namespace krevona {

void PrepareNeedles(ContentSearch& s, SearchMode mode, std::string_view text,
                    const CodePage& code_page) {
  switch (mode) {
    case smUnicode:
      s.Needle1 = EncodeUtf16Be(text);
      s.Needle2 = EncodeUtf16Le(text);
      s.Needle3 = EncodeUtf8(text);
      break;
    case smUnicodeIgnoreCase: {
      // The case forms are made on the UTF-8 text, before encoding.
      const std::string lower = LowerText(text);
      const std::string upper = UpperText(text);
      s.Needle1 = EncodeUtf16Be(lower);
      s.Needle1Up = EncodeUtf16Be(upper);
      s.Needle2 = EncodeUtf16Le(lower);
      s.Needle2Up = EncodeUtf16Le(upper);
      s.Needle3 = EncodeUtf8(lower);
      s.Needle3Up = EncodeUtf8(upper);
      break;
    }
    case smIgnoreCase:
      s.Needle1 = code_page.FromUtf8(LowerText(text));
      s.Needle1Up = code_page.FromUtf8(UpperText(text));
      break;
    case smPlain:
      s.Needle1 = code_page.FromUtf8(text);
      break;
    case smHex:
      s.Needle1 = HexToBytes(text);
      break;
    case smNameOnly:
      break;
  }
}

std::string PrepareContentSearch(ContentSearch& search, const ContentFields& fields,
                                 const CodePage& code_page) {
  search.mode = ChooseSearchMode(fields.hex, fields.unicode, fields.ignore_case);
  std::string text = fields.text;
  if (search.mode == smHex) text = FormatHexPairs(FilterHexDigits(text));
  if (text.empty()) search.mode = smNameOnly;
  PrepareNeedles(search, search.mode, text, code_page);
  return text;
}

}  // namespace krevona
