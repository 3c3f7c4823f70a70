// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 Krevona File Finder developers
#include "search/size_bound.h"

namespace krevona {

InvalidIntegerError::InvalidIntegerError(std::string_view text)
    : std::runtime_error("\"" + std::string(text) + "\" is an invalid integer") {}

namespace {
int DigitValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  // 99 is above every base used here, so a character that is no digit fails the same d >= base
  // test as a digit too large for the base.
  return 99;
}
}  // namespace

std::optional<int32_t> TryParseSizeBound(std::string_view text) {
  std::size_t i = 0;
  while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == '-' || text[i] == '+')) negative = text[i++] == '-';
  int base = 10;
  if (i < text.size()) {
    if (text[i] == '$' || text[i] == 'x' || text[i] == 'X') {
      base = 16, ++i;
    } else if (text[i] == '%') {
      base = 2, ++i;
    } else if (text[i] == '&') {
      base = 8, ++i;
    } else if (text[i] == '0' && i + 1 < text.size() &&
               (text[i + 1] == 'x' || text[i + 1] == 'X')) {
      base = 16, i += 2;
    }
  }
  // A lone sign or prefix, such as "-" or "0x", leaves no digits and is refused rather than read
  // as zero.
  if (i >= text.size()) return std::nullopt;
  // The negative side reaches one further: "-2147483648" parses, "2147483648" does not.
  const int64_t limit = negative ? int64_t{2147483648} : int64_t{2147483647};
  int64_t value = 0;
  for (; i < text.size(); ++i) {
    const int d = DigitValue(text[i]);
    if (d >= base) return std::nullopt;
    value = value * base + d;
    // Testing after each digit keeps value within 2^31 before the next multiplication, so the
    // 64-bit arithmetic cannot overflow however long the text is.
    if (value > limit) return std::nullopt;
  }
  return static_cast<int32_t>(negative ? -value : value);
}

int32_t ParseSizeBound(std::string_view text) {
  if (auto v = TryParseSizeBound(text)) return *v;
  throw InvalidIntegerError(text);
}

}  // namespace krevona
