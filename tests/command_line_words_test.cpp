// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 Krevona File Finder developers
// Splitting a Windows command line: the C runtime's rules, and the one exception for a
// quoted folder that ends in a backslash.
#include "base/command_line_words.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace krevona {
namespace {

using Words = std::vector<std::string>;

TEST(CommandLineWords, SplitsAsTheCRuntimeExceptBeforeAClosingQuote) {
  struct Case {
    const char* line;  // after the program's name "p "
    Words words;
  } const cases[] = {
      // Blanks: spaces and tabs, any number, around and between words.
      {"a b", {"a", "b"}},
      {"  a \t\tb\t ", {"a", "b"}},
      {"", {}},
      {" \t ", {}},
      // Quotes keep blanks and are dropped; a quoted part may sit inside a word.
      {"\"a b\" c", {"a b", "c"}},
      {"a\"b c\"d e", {"ab cd", "e"}},
      {"\"a\tb\"", {"a\tb"}},
      {"\"unclosed part", {"unclosed part"}},
      // Empty arguments.
      {"\"\"", {""}},
      {"a \"\" b", {"a", "", "b"}},
      {"\"\"\"\"", {"\""}},
      // Inside quotes "" is a quote character and the quoted part goes on.
      {"\"a\"\"b c\"", {"a\"b c"}},
      {"\"a\"\"\" b", {"a\"", "b"}},
      // Outside quotes "" is an empty quoted part.
      {"a\"\"b", {"ab"}},
      // Backslashes not before a quote are themselves.
      {"a\\b \\\\server\\share c:\\", {"a\\b", "\\\\server\\share", "c:\\"}},
      {"\"C:\\Program Files\\x\"", {"C:\\Program Files\\x"}},
      // 2n backslashes and a quote: n backslashes, and the quote opens or closes.
      {"a\\\\\"b c\"", {"a\\b c"}},
      {"\"a\\\\\\\\\" b", {"a\\\\", "b"}},
      // 2n + 1 backslashes and a quote: n backslashes and a quote character.
      {"a\\\"b", {"a\"b"}},
      {"a\\\\\\\"b", {"a\\\"b"}},
      {"\"a\\\"b\"", {"a\"b"}},
      {"\\\" x", {"\"", "x"}},  // outside quotes, also before a blank
      {"\"a\\\"\"", {"a\""}},   // a quote, not a blank, follows
      // The exception: inside quotes, before a blank or the end of the line, they are
      // n + 1 backslashes and the end of the quoted part.
      {"\"C:\\\" -n x", {"C:\\", "-n", "x"}},
      {"\"C:\\\"", {"C:\\"}},
      {"\"C:\\\"\t-q", {"C:\\", "-q"}},
      {"\"D:\\My Files\\\" -n \"a b\"", {"D:\\My Files\\", "-n", "a b"}},
      {"\"a\\\\\\\" b", {"a\\\\", "b"}},
  };
  for (const Case& c : cases) {
    Words expected = c.words;
    expected.insert(expected.begin(), "p");
    EXPECT_EQ(SplitCommandLine(std::string("p ") + c.line), expected) << c.line;
  }
}

// The program's name: quotes group and are dropped, backslashes are themselves, and it
// ends at the first blank outside quotes.
TEST(CommandLineWords, ProgramNameHasNoBackslashRule) {
  struct Case {
    const char* line;
    Words words;
  } const cases[] = {
      {"C:\\bin\\krevona-find.exe -q", {"C:\\bin\\krevona-find.exe", "-q"}},
      {"\"C:\\Program Files\\k.exe\" -q", {"C:\\Program Files\\k.exe", "-q"}},
      {"\"C:\\dir\\\"x", {"C:\\dir\\x"}},
      {"C:\\\"Program Files\"\\k.exe", {"C:\\Program Files\\k.exe"}},
      {"k.exe", {"k.exe"}},
      {"", {}},
  };
  for (const Case& c : cases) EXPECT_EQ(SplitCommandLine(c.line), c.words) << c.line;
}

}  // namespace
}  // namespace krevona
