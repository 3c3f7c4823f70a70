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
      {R"("a b" c)", {"a b", "c"}},
      {R"(a"b c"d e)", {"ab cd", "e"}},
      {"\"a\tb\"", {"a\tb"}},
      {R"("unclosed part)", {"unclosed part"}},
      // Empty arguments.
      {R"("")", {""}},
      {R"(a "" b)", {"a", "", "b"}},
      {R"("""")", {R"(")"}},
      // Inside quotes "" is a quote character and the quoted part goes on.
      {R"("a""b c")", {R"(a"b c)"}},
      {R"("a""" b)", {R"(a")", "b"}},
      // Outside quotes "" is an empty quoted part.
      {R"(a""b)", {"ab"}},
      // Backslashes not before a quote are themselves.
      {R"(a\b \\server\share c:\)", {R"(a\b)", R"(\\server\share)", R"(c:\)"}},
      {R"("C:\Program Files\x")", {R"(C:\Program Files\x)"}},
      // 2n backslashes and a quote: n backslashes, and the quote opens or closes.
      {R"(a\\"b c")", {R"(a\b c)"}},
      {R"("a\\\\" b)", {R"(a\\)", "b"}},
      // 2n + 1 backslashes and a quote: n backslashes and a quote character.
      {R"(a\"b)", {R"(a"b)"}},
      {R"(a\\\"b)", {R"(a\"b)"}},
      {R"("a\"b")", {R"(a"b)"}},
      {R"(\" x)", {R"(")", "x"}},  // outside quotes, also before a blank
      {R"("a\"")", {R"(a")"}},     // a quote, not a blank, follows
      // The exception: inside quotes, before a blank or the end of the line, they are
      // n + 1 backslashes and the end of the quoted part.
      {R"("C:\" -n x)", {R"(C:\)", "-n", "x"}},
      {R"("C:\")", {R"(C:\)"}},
      {"\"C:\\\"\t-q", {R"(C:\)", "-q"}},
      {R"("D:\My Files\" -n "a b")", {R"(D:\My Files\)", "-n", "a b"}},
      {R"("a\\\" b)", {R"(a\\)", "b"}},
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
      {R"(C:\bin\krevona-find.exe -q)", {R"(C:\bin\krevona-find.exe)", "-q"}},
      {R"("C:\Program Files\k.exe" -q)", {R"(C:\Program Files\k.exe)", "-q"}},
      {R"("C:\dir\"x)", {R"(C:\dir\x)"}},
      {R"(C:\"Program Files"\k.exe)", {R"(C:\Program Files\k.exe)"}},
      {"k.exe", {"k.exe"}},
      {"", {}},
  };
  for (const Case& c : cases) EXPECT_EQ(SplitCommandLine(c.line), c.words) << c.line;
}

}  // namespace
}  // namespace krevona
