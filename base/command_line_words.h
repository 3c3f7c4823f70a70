// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 Krevona File Finder developers
// A Windows command line split into its words, by one of two rules.
//
// Windows hands a program its command line as one text. The command-line finder splits
// it as a C program's argv is made from it, with one exception for the backslash that
// ends a quoted folder (SplitCommandLineCRuntime); the window splits it by a simpler
// rule in which a backslash never escapes (SplitCommandLineNoEscape).
//
// The C runtime's rule:
// - words are separated by spaces and tabs outside quotes;
// - a quote starts or ends a quoted part, in which spaces and tabs are kept; an empty
//   quoted part ("") is a word of its own when nothing else makes one;
// - inside quotes, "" is a quote character, and the quoted part goes on;
// - 2n backslashes before a quote are n backslashes, and the quote starts or ends a quoted
//   part; 2n + 1 backslashes before a quote are n backslashes and a quote character;
// - other backslashes are themselves;
// - the first word, the program's name, ends at the first space or tab outside quotes;
//   its quotes are dropped and its backslashes are themselves.
//
// By these rules the folder "C:\" reads as C:" and swallows what follows it ("C:\" -n x
// is the one word `C:" -n x`), which no user means. So inside quotes, 2n + 1 backslashes
// before a quote that a space, a tab or the end of the line follows are n + 1
// backslashes and the end of the quoted part: "C:\" -n x gives C:\, -n and x.
//
// The window's rule, the same for the program's name as for the rest:
// - words are separated by runs of spaces and control characters (1 to 32) outside
//   quotes; a NUL ends the text, as it ends the system's string;
// - a quote starts or ends a quoted part and is dropped;
// - two quotes in a row are dropped together, leaving the quoted part open or closed;
// - a backslash is an ordinary character.
// So the folder verb's "C:\" arrives as C:\ there too, and a\"b c" is the one word a\b c.
//
// The text is UTF-8 (the UTF-16 command line converted); only ASCII characters delimit,
// so the bytes of other characters pass through whole.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace krevona {

// The words of command_line by the C runtime's rule, the program's name first.
std::vector<std::string> SplitCommandLineCRuntime(std::string_view command_line);

// The words of command_line by the window's rule, the program's name first.
std::vector<std::string> SplitCommandLineNoEscape(std::string_view command_line);

}  // namespace krevona
