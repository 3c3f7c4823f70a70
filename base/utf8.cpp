// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 Krevona File Finder developers
#include "base/utf8.h"

namespace krevona {

namespace {
// Converts between UTF-8 bytes and code points so that a byte string of any content survives the
// round trip. WellFormedUtf8Length alone judges sequences; the validity check, the repair and the
// decoders take their steps from it. Decoding maps an ill-formed byte, which is at least 0x80, to
// 0xDC00 plus that byte, and AppendUtf8 subtracts the offset again. No state is kept between
// calls.
char32_t Escape(unsigned char b) { return 0xDC00 + b; }
}  // namespace

std::size_t WellFormedUtf8Length(std::string_view text, std::size_t pos, std::size_t& skip) {
  const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
  const unsigned char b0 = byte(pos);
  skip = 1;
  if (b0 < 0x80) return 1;
  std::size_t len = 0;
  // 0xC0 and 0xC1 could only start overlong forms: C1 BF would give 0x7F.
  if (b0 >= 0xC2 && b0 <= 0xDF) len = 2;
  else if (b0 >= 0xE0 && b0 <= 0xEF) len = 3;
  else if (b0 >= 0xF0 && b0 <= 0xF4) len = 4;
  else return 0;
  // The range of the second byte excludes overlong forms, surrogates and values past
  // U+10FFFF.
  unsigned char lo = 0x80;
  unsigned char hi = 0xBF;
  if (b0 == 0xE0) lo = 0xA0;
  else if (b0 == 0xED) hi = 0x9F;
  else if (b0 == 0xF0) lo = 0x90;
  else if (b0 == 0xF4) hi = 0x8F;
  for (std::size_t i = 1; i < len; ++i) {
    if (pos + i >= text.size()) return 0;
    const unsigned char b = byte(pos + i);
    const bool fits = i == 1 ? (b >= lo && b <= hi) : (b >= 0x80 && b <= 0xBF);
    if (!fits) return 0;
    // Grows only after a byte fits, so the offending byte is left for the next call: E2 82 41
    // gives skip 2, and 41 is then read as "A".
    skip = i + 1;
  }
  return len;
}

bool IsValidUtf8(std::string_view text) {
  std::size_t skip;
  for (std::size_t pos = 0; pos < text.size();) {
    const std::size_t len = WellFormedUtf8Length(text, pos, skip);
    if (len == 0) return false;
    pos += len;
  }
  return true;
}

void AppendValidUtf8(std::string& out, std::string_view text) {
  ForEachValidUtf8(text, [&](std::string_view ch) { out.append(ch); });
}

char32_t DecodeUtf8(std::string_view text, std::size_t& pos) {
  std::size_t skip;
  const std::size_t len = WellFormedUtf8Length(text, pos, skip);
  const auto b0 = static_cast<unsigned char>(text[pos]);
  if (len == 0) {
    // One byte, not skip, so that no byte is lost: a text ending in E2 82 yields 0xDCE2, then
    // 0xDC82.
    ++pos;
    return Escape(b0);
  }
  // Indexed by len. E2 82 AC starts as 0x2, then becomes 0x82 and 0x20AC.
  static constexpr unsigned char kLeadBits[] = {0, 0x7F, 0x1F, 0x0F, 0x07};
  char32_t cp = b0 & kLeadBits[len];
  for (std::size_t i = 1; i < len; ++i)
    cp = (cp << 6) | (static_cast<unsigned char>(text[pos + i]) & 0x3F);
  pos += len;
  return cp;
}

void AppendUtf8(std::string& out, char32_t cp) {
  // Tested first, since AppendUtf8Form would write three bytes for the one original.
  if (IsEscapedByte(cp)) {
    out += static_cast<char>(cp - 0xDC00);
  } else {
    AppendUtf8Form(out, cp);
  }
}

void AppendUtf8Form(std::string& out, char32_t cp) {
  if (cp < 0x80) {
    out += static_cast<char>(cp);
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
  // At most one code point a byte: written in place, then cut to the count.
  out.resize(text.size());
  std::size_t count = 0;
  std::size_t pos = 0;
  while (pos < text.size()) {
    // ASCII, most of the bytes of most names, without the call.
    if (const auto b = static_cast<unsigned char>(text[pos]); b < 0x80) {
      out[count++] = b;
      ++pos;
    } else {
      out[count++] = DecodeUtf8(text, pos);
    }
  }
  // Without the cut, unused slots would remain after multi-byte characters.
  out.resize(count);
}

std::string EncodeUtf8All(std::u32string_view cps) {
  std::string out;
  // A lower bound: each code point gives at least one byte.
  out.reserve(cps.size());
  for (char32_t cp : cps) AppendUtf8(out, cp);
  return out;
}

}  // namespace krevona
