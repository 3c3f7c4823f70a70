// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 Krevona File Finder developers
#include "platform/win32/wide_text.h"

#include "base/utf8.h"

namespace krevona::win32 {

namespace {

bool IsCont(unsigned char b) { return (b & 0xC0) == 0x80; }

// One code point at text[pos]; surrogates (from the three-byte form) are let through
// so they come back as the unit they were. -1 for a byte that starts nothing valid.
long DecodeOne(std::string_view s, std::size_t& pos) {
  const auto b0 = static_cast<unsigned char>(s[pos]);
  if (b0 < 0x80) {
    ++pos;
    return b0;
  }
  std::size_t len = 0;
  long cp = 0;
  long min = 0;
  if (b0 >= 0xC2 && b0 <= 0xDF) {
    len = 2, cp = b0 & 0x1F, min = 0x80;
  } else if (b0 >= 0xE0 && b0 <= 0xEF) {
    len = 3, cp = b0 & 0x0F, min = 0x800;
  } else if (b0 >= 0xF0 && b0 <= 0xF4) {
    len = 4, cp = b0 & 0x07, min = 0x10000;
  } else {
    ++pos;
    return -1;
  }
  if (pos + len > s.size()) {
    ++pos;
    return -1;
  }
  for (std::size_t i = 1; i < len; ++i) {
    const auto b = static_cast<unsigned char>(s[pos + i]);
    if (!IsCont(b)) {
      ++pos;
      return -1;
    }
    cp = (cp << 6) | (b & 0x3F);
  }
  if (cp < min || cp > 0x10FFFF) {
    ++pos;
    return -1;
  }
  pos += len;
  return cp;
}

}  // namespace

void AppendWide(std::wstring& out, std::string_view text) {
  std::size_t pos = 0;
  while (pos < text.size()) {
    const long cp = DecodeOne(text, pos);
    if (cp < 0) {
      out += L'\xFFFD';
    } else if (cp >= 0x10000) {
      out += static_cast<wchar_t>(0xD800 + ((cp - 0x10000) >> 10));
      out += static_cast<wchar_t>(0xDC00 + ((cp - 0x10000) & 0x3FF));
    } else {
      out += static_cast<wchar_t>(cp);
    }
  }
}

std::wstring WideFromUtf8(std::string_view text) {
  std::wstring out;
  out.reserve(text.size());
  AppendWide(out, text);
  return out;
}

void AssignUtf8(std::string& out, std::wstring_view text) {
  out.clear();
  for (std::size_t i = 0; i < text.size(); ++i) {
    unsigned long u = static_cast<unsigned short>(text[i]);
    // A high surrogate followed by a low one is one character; anything else is kept
    // as the unit it is.
    if (u >= 0xD800 && u <= 0xDBFF && i + 1 < text.size()) {
      const unsigned long v = static_cast<unsigned short>(text[i + 1]);
      if (v >= 0xDC00 && v <= 0xDFFF) {
        u = 0x10000 + ((u - 0xD800) << 10) + (v - 0xDC00);
        ++i;
      }
    }
    AppendUtf8Form(out, static_cast<char32_t>(u));
  }
}

std::string Utf8FromWide(std::wstring_view text) {
  std::string out;
  AssignUtf8(out, text);
  return out;
}

}  // namespace krevona::win32
