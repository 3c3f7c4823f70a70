// SPDX-License-Identifier: MIT
// The texts shown in the result table and the status bar: sizes, seconds and dates.
//
// Separators come from the user's locale, read once by the front end and passed in,
// so the core keeps no global state and both front ends write the same texts.
#pragma once

#include <cstdint>
#include <string>

namespace krevona {

struct Separators {
  char decimal = '.';  // between the whole and the two decimals
  char time = ':';     // between hours, minutes and seconds
};

// x with exactly two decimals, a tie rounded away from zero, from the exact value of x.
std::string FormatFixed2(double x, char decimal);

// "0 B", "1.13 kB", "1024.00 kB", "1.00 MB" ...
std::string FormatSize(int64_t size, char decimal);

// A local date and time, already broken down.
struct LocalDateTime {
  int year = 1980;
  int month = 1;
  int day = 1;
  int hour = 0;
  int minute = 0;
  int second = 0;
};

// "yyyy-mm-dd hh:nn:ss" with the seconds rounded down to even (two-second resolution).
std::string FormatDateText(const LocalDateTime& t, char time_separator);

}  // namespace krevona
