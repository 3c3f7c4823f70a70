// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 Krevona File Finder developers
// shellapi.h needs the types windows.h declares, so windows.h comes first.
#include <windows.h>

#include <shellapi.h>

#include "platform/command_line.h"
#include "platform/win32/wide_text.h"

namespace krevona {

std::vector<std::string> CommandLineArguments(int /*argc*/, char** /*argv*/) {
  std::vector<std::string> args;
  int count = 0;
  wchar_t** wide = CommandLineToArgvW(GetCommandLineW(), &count);
  if (!wide) return args;
  for (int i = 1; i < count; ++i) args.push_back(win32::Utf8FromWide(wide[i]));
  LocalFree(wide);
  return args;
}

}  // namespace krevona
