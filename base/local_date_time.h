// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 Krevona File Finder developers
// A local date and time, already broken down: what the file system reports for a file
// and what the result table shows and sorts by.
#pragma once

namespace krevona {

struct LocalDateTime {
  int year = 1980;
  int month = 1;
  int day = 1;
  int hour = 0;
  int minute = 0;
  int second = 0;
};

}  // namespace krevona
