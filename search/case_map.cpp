// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 Krevona File Finder developers
#include "search/case_map.h"

#include <algorithm>
#include <cstdint>

#include "base/utf8.h"

namespace krevona {

namespace {

// Converts UTF-8 text one code point at a time: decode, map, append to a new string, with ASCII
// mapped by arithmetic and the rest through pair tables.
struct CasePair {
  char32_t from;
  char32_t to;
};

#include "search/case_tables.inc"

template <std::size_t N>
char32_t Lookup(const CasePair (&table)[N], char32_t cp) {
  const auto* end = table + N;
  // Binary search, so the table must be sorted by ascending from; a code point without a pair
  // comes back unchanged.
  const auto* it =
      std::lower_bound(table, end, cp, [](const CasePair& p, char32_t c) { return p.from < c; });
  return (it != end && it->from == cp) ? it->to : cp;
}

}  // namespace

char32_t LowerCodePoint(char32_t cp) {
  // 'A' (65) gives 97, 'a'; no ASCII input reaches the table.
  if (cp < 0x80) return (cp >= 'A' && cp <= 'Z') ? cp + 32 : cp;
  return Lookup(kLowerPairs, cp);
}

char32_t UpperCodePoint(char32_t cp) {
  if (cp < 0x80) return (cp >= 'a' && cp <= 'z') ? cp - 32 : cp;
  return Lookup(kUpperPairs, cp);
}

std::string LowerText(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  std::size_t pos = 0;
  while (pos < text.size()) AppendUtf8(out, LowerCodePoint(DecodeUtf8(text, pos)));
  return out;
}

std::string UpperText(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  // Only DecodeUtf8 advances pos, which ends the loop.
  std::size_t pos = 0;
  while (pos < text.size()) {
    const char32_t cp = DecodeUtf8(text, pos);
    // Handled here because UpperCodePoint can return only one code point.
    if (cp == 0xDF) {
      out += "SS";
    } else {
      AppendUtf8(out, UpperCodePoint(cp));
    }
  }
  return out;
}

}  // namespace krevona
