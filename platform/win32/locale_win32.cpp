// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 Krevona File Finder developers
#include <windows.h>

#include "platform/locale_info.h"

namespace krevona {

namespace {
// A one-character ASCII setting of the user's locale, else the fallback.
char LocaleChar(LCTYPE type, char fallback) {
  wchar_t text[8] = {};
  const int n = GetLocaleInfoEx(LOCALE_NAME_USER_DEFAULT, type, text, 8);
  // n counts the closing NUL: 2 is one character.
  if (n == 2 && text[0] > L' ' && text[0] < 0x80) return static_cast<char>(text[0]);
  return fallback;
}
}  // namespace

Separators ReadUserSeparators() {
  Separators seps;
  seps.decimal = LocaleChar(LOCALE_SDECIMAL, '.');
  seps.time = LocaleChar(LOCALE_STIME, ':');
  return seps;
}

}  // namespace krevona
