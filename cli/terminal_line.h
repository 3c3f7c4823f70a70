// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 Krevona File Finder developers
// Text made safe to draw on one terminal line.
#pragma once

#include <string>
#include <string_view>

namespace krevona::cli {

// The text as a terminal may show it: a control character (C0, DEL, C1) or a byte that
// is not part of valid UTF-8 becomes '?', so a file name cannot move the cursor, change
// the title or send any other command to the terminal. The result is cut before the
// first character that would not fit in `columns` (wide characters take two), never
// inside a character.
std::string TerminalLine(std::string_view text, int columns);

}  // namespace krevona::cli
