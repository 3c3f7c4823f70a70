// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 Krevona File Finder developers
#include "search/hex_text.h"

namespace krevona {

namespace {

// The -1 result marks a byte that is no hex digit; FilterHexDigits keeps a byte by testing for >=
// 0.
int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

}  // namespace

std::string FilterHexDigits(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (const char c : text) {
    if (HexValue(c) >= 0) out.push_back(c);
  }
  return out;
}

// Copies characters unchecked, so stray bytes would shift the pairs.
std::string FormatHexPairs(std::string_view digits) {
  std::string out;
  const std::size_t pairs = digits.size() / 2;
  out.reserve(pairs * 3);
  for (std::size_t k = 0; k < pairs; ++k) {
    if (k > 0) out.push_back(' ');
    out.push_back(digits[2 * k]);
    out.push_back(digits[2 * k + 1]);
  }
  return out;
}

std::string HexToBytes(std::string_view text) {
  // Filtering first lets a pair span dropped bytes: "4 1" gives the single byte 0x41.
  const std::string digits = FilterHexDigits(text);
  std::string out;
  out.reserve(digits.size() / 2);
  // Written as k + 1 because size() - 1 would wrap around for empty digits.
  for (std::size_t k = 0; k + 1 < digits.size(); k += 2) {
    // Neither value can be -1 after the filter; "4a" gives 4 << 4 | 10, which is 74.
    out.push_back(static_cast<char>(HexValue(digits[k]) << 4 | HexValue(digits[k + 1])));
  }
  return out;
}

}  // namespace krevona
