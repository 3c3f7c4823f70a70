// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 Krevona File Finder developers
#include <windows.h>

#include "base/command_line_words.h"
#include "platform/command_line.h"
#include "platform/win32/wide_text.h"

namespace krevona {

// Split by our own rules, not by CommandLineToArgvW or the C runtime, so that a quoted
// folder ending in a backslash ("C:\") stays a folder.
std::vector<std::string> CommandLineArguments(int /*argc*/, char** /*argv*/) {
  std::vector<std::string> args = SplitCommandLineCRuntime(win32::Utf8FromWide(GetCommandLineW()));
  if (!args.empty()) args.erase(args.begin());
  return args;
}

const char kCommandLineHelp[] =
    "\n"
    "Arguments are split by the usual Windows rules, except that a backslash before\n"
    "a quote that ends an argument stays a backslash: \"C:\\\" -n x gives the folder\n"
    "C:\\ and the options -n x.\n";

}  // namespace krevona
