// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 Krevona File Finder developers
// The user's decimal and time separators. Read once by the front end from the locale
// and passed in, so the core keeps no global state and both front ends write the same
// texts.
#pragma once

namespace krevona {

struct Separators {
  char decimal = '.';  // between the whole and the two decimals
  char time = ':';     // between hours, minutes and seconds
};

}  // namespace krevona
