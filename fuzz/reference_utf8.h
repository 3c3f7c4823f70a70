// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 Krevona File Finder developers
// UTF-8 as the fuzzers' references read it, written from the Unicode rules on their own
// (not from base/utf8.h), so that the checks do not share the code they check.
//
// A well-formed sequence is the shortest form of a code point up to U+10FFFF that is not
// a surrogate. Anything else is read one byte at a time (for matching and encoding) or
// one maximal ill-formed subpart at a time (for replacement by U+FFFD): the longest
// start of the bytes that some well-formed sequence begins with, or one byte when no
// well-formed sequence begins with the first byte.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace krevona::fuzz {

// One character of a byte text: a code point, or a byte of an ill-formed sequence.
struct RefChar {
  char32_t cp = 0;    // the code point, or the byte's value when !valid
  bool valid = true;  // false: a lone byte of an ill-formed sequence
  std::size_t len = 1;
};

namespace detail {

// The code point values a sequence of len bytes may stand for.
inline bool InLengthRange(char32_t cp, std::size_t len) {
  static constexpr char32_t kLeast[] = {0, 0, 0x80, 0x800, 0x10000};
  static constexpr char32_t kMost[] = {0, 0x7F, 0x7FF, 0xFFFF, 0x10FFFF};
  return cp >= kLeast[len] && cp <= kMost[len];
}

// The sequence length the lead byte announces, or 0 for a byte that never leads.
inline std::size_t LeadLength(unsigned char b) {
  if (b < 0x80) return 1;
  if (b >= 0xC0 && b < 0xE0) return 2;
  if (b >= 0xE0 && b < 0xF0) return 3;
  if (b >= 0xF0 && b < 0xF8) return 4;
  return 0;
}

// The value of lead + continuation bytes, the missing ones filled with `fill`.
inline char32_t ValueWith(std::string_view bytes, std::size_t len, unsigned char fill) {
  static constexpr unsigned char kLeadMask[] = {0, 0x7F, 0x1F, 0x0F, 0x07};
  char32_t cp = static_cast<unsigned char>(bytes[0]) & kLeadMask[len];
  for (std::size_t i = 1; i < len; ++i) {
    const unsigned char b = i < bytes.size() ? static_cast<unsigned char>(bytes[i]) : fill;
    cp = (cp << 6) | (b & 0x3F);
  }
  return cp;
}

// True when some well-formed sequence starts with `start` (lead byte included).
inline bool StartsWellFormed(std::string_view start) {
  const std::size_t len = LeadLength(static_cast<unsigned char>(start[0]));
  if (len == 0 || start.size() > len) return false;
  for (std::size_t i = 1; i < start.size(); ++i) {
    if ((static_cast<unsigned char>(start[i]) & 0xC0) != 0x80) return false;
  }
  // The values with this start form one interval; some value in it must be allowed.
  char32_t low = ValueWith(start, len, 0x80);
  char32_t high = ValueWith(start, len, 0xBF);
  static constexpr char32_t kLeast[] = {0, 0, 0x80, 0x800, 0x10000};
  static constexpr char32_t kMost[] = {0, 0x7F, 0x7FF, 0xFFFF, 0x10FFFF};
  if (low < kLeast[len]) low = kLeast[len];
  if (high > kMost[len]) high = kMost[len];
  if (low > high) return false;
  // Only surrogates in between: the interval lies inside D800-DFFF.
  return !(low >= 0xD800 && high <= 0xDFFF);
}

}  // namespace detail

// The character at text[pos]; pos must be inside text.
inline RefChar RefCharAt(std::string_view text, std::size_t pos) {
  const auto b = static_cast<unsigned char>(text[pos]);
  const std::size_t len = detail::LeadLength(b);
  RefChar lone{b, false, 1};
  if (len == 0 || pos + len > text.size()) return lone;
  const std::string_view seq = text.substr(pos, len);
  for (std::size_t i = 1; i < len; ++i) {
    if ((static_cast<unsigned char>(seq[i]) & 0xC0) != 0x80) return lone;
  }
  const char32_t cp = detail::ValueWith(seq, len, 0);
  if (!detail::InLengthRange(cp, len) || (cp >= 0xD800 && cp <= 0xDFFF)) return lone;
  return {cp, true, len};
}

// The characters of text, ill-formed bytes one by one.
inline std::vector<RefChar> RefChars(std::string_view text) {
  std::vector<RefChar> out;
  for (std::size_t pos = 0; pos < text.size();) {
    out.push_back(RefCharAt(text, pos));
    pos += out.back().len;
  }
  return out;
}

// The length of the maximal ill-formed subpart at text[pos], where no well-formed
// sequence starts.
inline std::size_t RefIllFormedLength(std::string_view text, std::size_t pos) {
  std::size_t n = 1;
  while (n < 3 && pos + n < text.size() && detail::StartsWellFormed(text.substr(pos, n + 1))) {
    ++n;
  }
  return detail::StartsWellFormed(text.substr(pos, 1)) ? n : 1;
}

// The UTF-8 bytes of a code point.
inline std::string RefUtf8(char32_t cp) {
  std::string out;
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
  return out;
}

// text with every maximal ill-formed subpart replaced by U+FFFD.
inline std::string RefRepaired(std::string_view text) {
  std::string out;
  for (std::size_t pos = 0; pos < text.size();) {
    const RefChar c = RefCharAt(text, pos);
    if (c.valid) {
      out.append(text.substr(pos, c.len));
      pos += c.len;
    } else {
      out += "\xEF\xBF\xBD";
      pos += RefIllFormedLength(text, pos);
    }
  }
  return out;
}

}  // namespace krevona::fuzz
