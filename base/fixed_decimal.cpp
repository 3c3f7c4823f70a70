// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 Krevona File Finder developers
#include "base/fixed_decimal.h"

#include <charconv>
#include <cmath>

namespace krevona {

std::string FormatFixed2(double x, char decimal) {
  // 70 fixed digits hold the exact value of every double these texts see (magnitudes
  // from 1/1000 up), so the third decimal alone decides the rounding, ties included.
  char buf[400];
  const bool negative = std::signbit(x) && x != 0;
  auto res = std::to_chars(buf, buf + sizeof buf, std::fabs(x), std::chars_format::fixed, 70);
  std::string digits(buf, res.ptr);
  const std::size_t dot = digits.find('.');
  std::string whole = digits.substr(0, dot);
  int hundredths = (digits[dot + 1] - '0') * 10 + (digits[dot + 2] - '0');
  if (digits[dot + 3] >= '5') {
    if (++hundredths == 100) {
      hundredths = 0;
      int i = static_cast<int>(whole.size()) - 1;
      for (; i >= 0 && whole[i] == '9'; --i) whole[i] = '0';
      if (i < 0) {
        whole.insert(whole.begin(), '1');
      } else {
        ++whole[i];
      }
    }
  }
  std::string out = negative ? "-" : "";
  out += whole;
  out += decimal;
  out += static_cast<char>('0' + hundredths / 10);
  out += static_cast<char>('0' + hundredths % 10);
  return out;
}

}  // namespace krevona
