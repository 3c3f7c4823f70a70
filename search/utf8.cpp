// SPDX-License-Identifier: MIT
#include "search/utf8.h"

namespace krevona {

namespace {
// Callers pass only bytes from 0x80 up, so the result stays in U+DC80 to U+DCFF, the range
// IsEscapedByte tests.
char32_t Escape(unsigned char b) { return 0xDC00 + b; }
bool IsCont(unsigned char b) { return (b & 0xC0) == 0x80; }
}  // namespace

// pos must be below s.size(), as the first byte is read unchecked.
char32_t DecodeUtf8(std::string_view s, std::size_t& pos) {
  const auto b0 = static_cast<unsigned char>(s[pos]);
  if (b0 < 0x80) {
    ++pos;
    return b0;
  }
  std::size_t len = 0;
  char32_t cp = 0;
  char32_t min = 0;
  if (b0 >= 0xC2 && b0 <= 0xDF) {
    len = 2, cp = b0 & 0x1F, min = 0x80;
  } else if (b0 >= 0xE0 && b0 <= 0xEF) {
    len = 3, cp = b0 & 0x0F, min = 0x800;
  } else if (b0 >= 0xF0 && b0 <= 0xF4) {
    len = 4, cp = b0 & 0x07, min = 0x10000;
  } else {
    // C0, C1 and F5 upward can never begin valid UTF-8, and 80 to BF only continue it.
    ++pos;
    return Escape(b0);
  }
  if (pos + len > s.size()) {
    ++pos;
    return Escape(b0);
  }
  for (std::size_t i = 1; i < len; ++i) {
    const auto b = static_cast<unsigned char>(s[pos + i]);
    if (!IsCont(b)) {
      // Only the lead byte is consumed, so the byte that broke the sequence is decoded afresh: E2
      // 41 gives U+DCE2, then 'A'.
      ++pos;
      return Escape(b0);
    }
    cp = (cp << 6) | (b & 0x3F);
  }
  // Overlong forms, surrogates and values past U+10FFFF are not valid UTF-8.
  if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
    ++pos;
    return Escape(b0);
  }
  pos += len;
  return cp;
}

void AppendUtf8(std::string& out, char32_t cp) {
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (IsEscapedByte(cp)) {
    // Must precede the three-byte case, which would also match U+DC80 to U+DCFF and write three
    // bytes.
    out += static_cast<char>(cp - 0xDC00);
  } else if (cp < 0x800) {
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    out += static_cast<char>(0xE0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (cp >> 18));
    out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
}

void DecodeUtf8All(std::string_view text, std::u32string& out) {
  out.clear();
  std::size_t pos = 0;
  while (pos < text.size()) out += DecodeUtf8(text, pos);
}

std::string EncodeUtf8All(std::u32string_view cps) {
  std::string out;
  // One byte per code point is the least needed; longer forms make the string grow.
  out.reserve(cps.size());
  for (char32_t cp : cps) AppendUtf8(out, cp);
  return out;
}

}  // namespace krevona
