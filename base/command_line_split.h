// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 Krevona File Finder developers
// The window program's own reading of its command line, the same on every system.
//
// Windows hands a program one command-line text. The usual split (CommandLineToArgvW)
// treats a backslash before a double quote as an escape, so the folder verb's "C:\"
// would arrive as C:" with the rest of the line glued on. This split knows no escape:
//   - items are separated by runs of spaces and control characters (1 to 32) outside
//     double quotes;
//   - a double quote switches quoting on or off and is not part of the item;
//   - two double quotes in a row are dropped together, leaving quoting as it was;
//   - a backslash is an ordinary character.
// It works on UTF-8 bytes; every byte that matters is ASCII, so the bytes of other
// characters pass through whole.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace krevona {

// Every item of the command line, the program's own name (the first item) included.
std::vector<std::string> SplitCommandLine(std::string_view command_line);

// The arguments: the items after the program's name.
std::vector<std::string> CommandLineArgumentsOf(std::string_view command_line);

}  // namespace krevona
