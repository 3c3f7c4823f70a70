// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 Krevona File Finder developers
#include "results/value_format.h"

#include <charconv>
#include <cmath>

namespace krevona {

namespace {
// s / 2^shift with two decimals, half away from zero; exact for s below 2^53, where the
// double conversion of s loses nothing.
std::string ScaledTwoDecimals(int64_t s, int shift, char decimal) {
  const uint64_t unit = uint64_t{1} << shift;
  const uint64_t hundredths = (static_cast<uint64_t>(s) * 200 + unit) / (2 * unit);
  std::string out = std::to_string(hundredths / 100);
  out += decimal;
  out += static_cast<char>('0' + hundredths / 10 % 10);
  out += static_cast<char>('0' + hundredths % 10);
  return out;
}
}  // namespace

std::string FormatSize(int64_t s, char decimal) {
  if (s < 1024) return std::to_string(s) + " B";
  if (s < (int64_t{1} << 20)) return ScaledTwoDecimals(s, 10, decimal) + " kB";
  if (s < (int64_t{1} << 30)) return ScaledTwoDecimals(s, 20, decimal) + " MB";
  if (s < (int64_t{1} << 40)) return ScaledTwoDecimals(s, 30, decimal) + " GB";
  return FormatFixed2(static_cast<double>(s) * 0x1p-40, decimal) + " TB";
}

std::string FormatDateText(const LocalDateTime& t, char time_separator) {
  char buf[64];
  auto two = [](char* p, int v) {
    p[0] = static_cast<char>('0' + v / 10 % 10);
    p[1] = static_cast<char>('0' + v % 10);
  };
  int year_len = 4;
  if (t.year >= 0 && t.year <= 9999) {
    buf[0] = static_cast<char>('0' + t.year / 1000);
    buf[1] = static_cast<char>('0' + t.year / 100 % 10);
    buf[2] = static_cast<char>('0' + t.year / 10 % 10);
    buf[3] = static_cast<char>('0' + t.year % 10);
  } else {
    auto r = std::to_chars(buf, buf + 16, t.year);
    year_len = static_cast<int>(r.ptr - buf);
  }
  char* p = buf + year_len;
  *p++ = '-';
  two(p, t.month), p += 2;
  *p++ = '-';
  two(p, t.day), p += 2;
  *p++ = ' ';
  two(p, t.hour), p += 2;
  *p++ = time_separator;
  two(p, t.minute), p += 2;
  *p++ = time_separator;
  two(p, t.second - t.second % 2), p += 2;
  std::string text(buf, p);
  return text;
}

}  // namespace krevona
