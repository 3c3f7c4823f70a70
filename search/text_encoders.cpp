// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 Krevona File Finder developers
#include "search/text_encoders.h"

#include "base/utf8.h"

namespace krevona {

namespace {

void PutUnit(std::string& out, char16_t unit, bool big_endian) {
  const char hi = static_cast<char>(unit >> 8);
  const char lo = static_cast<char>(unit & 0xFF);
  if (big_endian) {
    out.push_back(hi);
    out.push_back(lo);
  } else {
    out.push_back(lo);
    out.push_back(hi);
  }
}

std::string EncodeUtf16(std::string_view text, bool big_endian) {
  std::string out;
  // Two output bytes per input byte is the most the loop can write: an ASCII or invalid byte gives
  // one unit, a four-byte character gives two.
  out.reserve(text.size() * 2);
  std::size_t pos = 0;
  while (pos < text.size()) {
    char32_t cp = DecodeUtf8(text, pos);
    // An escaped byte is a value from U+DC80 to U+DCFF, which written as it stands would be a lone
    // low surrogate.
    if (IsEscapedByte(cp)) cp = 0xFFFD;
    if (cp >= 0x10000) {
      // U+1F600 leaves v = 0xF600, split into 0x3D and 0x200, hence the units D83D and DE00.
      const char32_t v = cp - 0x10000;
      PutUnit(out, static_cast<char16_t>(0xD800 + (v >> 10)), big_endian);
      PutUnit(out, static_cast<char16_t>(0xDC00 + (v & 0x3FF)), big_endian);
    } else {
      PutUnit(out, static_cast<char16_t>(cp), big_endian);
    }
  }
  return out;
}

}  // namespace

std::string EncodeUtf8(std::string_view text) { return std::string(text); }

std::string EncodeUtf16Le(std::string_view text) { return EncodeUtf16(text, false); }

std::string EncodeUtf16Be(std::string_view text) { return EncodeUtf16(text, true); }

}  // namespace krevona
