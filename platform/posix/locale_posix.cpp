// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 Krevona File Finder developers
#include <langinfo.h>

#include <clocale>
#include <cstring>

#include "platform/locale_info.h"

namespace krevona {

Separators ReadUserSeparators() {
  Separators seps;
  setlocale(LC_ALL, "");
  if (const lconv* lc = localeconv();
      lc && lc->decimal_point && lc->decimal_point[0] && !lc->decimal_point[1]) {
    seps.decimal = lc->decimal_point[0];
  }
  // The separator is the character written right after the hour in the time format.
  if (const char* fmt = nl_langinfo(T_FMT); fmt) {
    for (const char* p = fmt; *p; ++p) {
      if (p[0] == '%' && p[1] && std::strchr("HIkl", p[1])) {
        if (p[2] && p[2] != '%' && static_cast<unsigned char>(p[2]) < 0x80) seps.time = p[2];
        break;
      }
    }
  }
  return seps;
}

}  // namespace krevona
