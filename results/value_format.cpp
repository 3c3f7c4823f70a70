// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 Krevona File Finder developers
#include "results/value_format.h"

#include <charconv>
#include <cmath>
#include <cstring>

namespace krevona {

namespace {
// s / 2^shift with two decimals, half away from zero, written at `out`; exact for s below
// 2^53, where the double conversion of s loses nothing. Returns the end.
char* ScaledTwoDecimals(char* out, int64_t s, int shift, char decimal) {
  const uint64_t unit = uint64_t{1} << shift;
  // Adding half the divisor before the integer division rounds halves up: s = 1152 with shift 10
  // gives (230400 + 1024) / 2048 = 113, written "1.13". Callers pass s below 2^40, so the product
  // fits 64 bits.
  const uint64_t hundredths = (static_cast<uint64_t>(s) * 200 + unit) / (2 * unit);
  out = std::to_chars(out, out + 24, hundredths / 100).ptr;
  *out++ = decimal;
  *out++ = static_cast<char>('0' + hundredths / 10 % 10);
  *out++ = static_cast<char>('0' + hundredths % 10);
  return out;
}

// Returns the end of the copied text, so calls can nest; no terminating zero is written.
char* Append(char* out, std::string_view text) {
  std::memcpy(out, text.data(), text.size());
  return out + text.size();
}
}  // namespace

std::string_view FormatSize(int64_t s, char decimal, SizeText& text) {
  char* const start = text.bytes;
  char* end = start;
  // Units are chosen by the raw byte count, before rounding, so 1048575 still reads "1024.00 kB".
  // Negative values also end up here, as plain bytes.
  if (s < 1024) {
    end = Append(std::to_chars(start, start + 24, s).ptr, " B");
  } else if (s < (int64_t{1} << 20)) {
    end = Append(ScaledTwoDecimals(start, s, 10, decimal), " kB");
  } else if (s < (int64_t{1} << 30)) {
    end = Append(ScaledTwoDecimals(start, s, 20, decimal), " MB");
  } else if (s < (int64_t{1} << 40)) {
    end = Append(ScaledTwoDecimals(start, s, 30, decimal), " GB");
  } else {
    // At most 2^23 TB: seven digits before the separator.
    end = Append(Append(start, FormatFixed2(static_cast<double>(s) * 0x1p-40, decimal)), " TB");
  }
  return {start, static_cast<std::size_t>(end - start)};
}

std::string FormatSize(int64_t s, char decimal) {
  SizeText text;
  // The view points into the local buffer, so its bytes are copied out before returning.
  return std::string(FormatSize(s, decimal, text));
}

std::string FormatDateText(const LocalDateTime& t, char time_separator) {
  char buf[64];
  // Writes exactly two digits, the last two of v, so 7 becomes "07".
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
    // Years outside 0 to 9999 are written unpadded at their own length, sign included, and
    // year_len moves the remaining fields along.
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
  // Drops an odd second: 59 becomes 58, 30 stays, and the minute never changes.
  two(p, t.second - t.second % 2), p += 2;
  std::string text(buf, p);
  return text;
}

}  // namespace krevona
