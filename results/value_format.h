// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 Krevona File Finder developers
// The texts shown in the result table and the status bar: sizes, seconds and dates.
//
// Separators come from the user's locale, read once by the front end and passed in,
// so the core keeps no global state and both front ends write the same texts.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "base/fixed_decimal.h"
#include "base/local_date_time.h"
#include "base/separators.h"

namespace krevona {

// "0 B", "1.13 kB", "1024.00 kB", "1.00 MB" ...
std::string FormatSize(int64_t size, char decimal);
// The same text written into `text`, without allocating; valid while `text` lives.
struct SizeText {
  char bytes[32];
};
std::string_view FormatSize(int64_t size, char decimal, SizeText& text);

// "yyyy-mm-dd hh:nn:ss" with the seconds rounded down to even (two-second resolution).
std::string FormatDateText(const LocalDateTime& t, char time_separator);

}  // namespace krevona
