// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 Krevona File Finder developers
// Splitting a Windows command line: the C runtime's rules with the one exception for a
// quoted folder that ends in a backslash (the command-line finder), and the rule in which
// a backslash never escapes (the window).
#include "base/command_line_words.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace krevona {
namespace {

using namespace std::string_literals;
using Words = std::vector<std::string>;
using Split = std::vector<std::string> (*)(std::string_view);

constexpr Split kCRuntime = &SplitCommandLineCRuntime;
constexpr Split kNoEscape = &SplitCommandLineNoEscape;

TEST(CommandLineWords, SplitsByEachRule) {
  struct Case {
    Split split;
    std::string line;
    Words words;
  } const cases[] = {
      // C runtime. Blanks: spaces and tabs, any number, around and between words.
      {kCRuntime, "p a b", {"p", "a", "b"}},
      {kCRuntime, "p   a \t\tb\t ", {"p", "a", "b"}},
      {kCRuntime, "p ", {"p"}},
      {kCRuntime, "p  \t ", {"p"}},
      // Quotes keep blanks and are dropped; a quoted part may sit inside a word.
      {kCRuntime, R"(p "a b" c)", {"p", "a b", "c"}},
      {kCRuntime, R"(p a"b c"d e)", {"p", "ab cd", "e"}},
      {kCRuntime, "p \"a\tb\"", {"p", "a\tb"}},
      {kCRuntime, R"(p "unclosed part)", {"p", "unclosed part"}},
      // Empty arguments.
      {kCRuntime, R"(p "")", {"p", ""}},
      {kCRuntime, R"(p a "" b)", {"p", "a", "", "b"}},
      {kCRuntime, R"(p """")", {"p", R"(")"}},
      // Inside quotes "" is a quote character and the quoted part goes on.
      {kCRuntime, R"(p "a""b c")", {"p", R"(a"b c)"}},
      {kCRuntime, R"(p "a""" b)", {"p", R"(a")", "b"}},
      // Outside quotes "" is an empty quoted part.
      {kCRuntime, R"(p a""b)", {"p", "ab"}},
      // Backslashes not before a quote are themselves.
      {kCRuntime, R"(p a\b \\server\share c:\)", {"p", R"(a\b)", R"(\\server\share)", R"(c:\)"}},
      {kCRuntime, R"(p "C:\Program Files\x")", {"p", R"(C:\Program Files\x)"}},
      // 2n backslashes and a quote: n backslashes, and the quote opens or closes.
      {kCRuntime, R"(p a\\"b c")", {"p", R"(a\b c)"}},
      {kCRuntime, R"(p "a\\\\" b)", {"p", R"(a\\)", "b"}},
      // 2n + 1 backslashes and a quote: n backslashes and a quote character.
      {kCRuntime, R"(p a\"b)", {"p", R"(a"b)"}},
      {kCRuntime, R"(p a\\\"b)", {"p", R"(a\"b)"}},
      {kCRuntime, R"(p "a\"b")", {"p", R"(a"b)"}},
      {kCRuntime, R"(p \" x)", {"p", R"(")", "x"}},  // outside quotes, also before a blank
      {kCRuntime, R"(p "a\"")", {"p", R"(a")"}},     // a quote, not a blank, follows
      // The exception: inside quotes, before a blank or the end of the line, they are
      // n + 1 backslashes and the end of the quoted part.
      {kCRuntime, R"(p "C:\" -n x)", {"p", R"(C:\)", "-n", "x"}},
      {kCRuntime, R"(p "C:\")", {"p", R"(C:\)"}},
      {kCRuntime, "p \"C:\\\"\t-q", {"p", R"(C:\)", "-q"}},
      {kCRuntime, R"(p "D:\My Files\" -n "a b")", {"p", R"(D:\My Files\)", "-n", "a b"}},
      {kCRuntime, R"(p "a\\\" b)", {"p", R"(a\\)", "b"}},
      // The program's name: quotes group and are dropped, backslashes are themselves,
      // and it ends at the first blank outside quotes.
      {kCRuntime, R"(C:\bin\krevona-find.exe -q)", {R"(C:\bin\krevona-find.exe)", "-q"}},
      {kCRuntime, R"("C:\Program Files\k.exe" -q)", {R"(C:\Program Files\k.exe)", "-q"}},
      {kCRuntime, R"("C:\dir\"x)", {R"(C:\dir\x)"}},
      {kCRuntime, R"(C:\"Program Files"\k.exe)", {R"(C:\Program Files\k.exe)"}},
      {kCRuntime, "k.exe", {"k.exe"}},
      {kCRuntime, "", {}},

      // No escape.
      {kNoEscape, "", {}},
      {kNoEscape, "   \t ", {}},
      {kNoEscape, "finder.exe", {"finder.exe"}},
      {kNoEscape, "finder.exe C:\\Data", {"finder.exe", "C:\\Data"}},
      // The folder verb's command: the root keeps its backslash, which does not escape
      // the closing quote.
      {kNoEscape,
       R"("C:\Program Files\K\finder.exe" "C:\")",
       {R"(C:\Program Files\K\finder.exe)", "C:\\"}},
      {kNoEscape,
       R"("C:\Tools\finder.exe" "D:\My Files\")",
       {R"(C:\Tools\finder.exe)", "D:\\My Files\\"}},
      {kNoEscape, R"(f "\\server\share\")", {"f", R"(\\server\share\)"}},
      {kNoEscape, R"("C:\A B\f.exe" "C:\" second)", {R"(C:\A B\f.exe)", "C:\\", "second"}},
      // Runs of blanks and control characters separate, leading and trailing ones too.
      {kNoEscape,
       " f \t a\r\n b\x01"
       "c  ",
       {"f", "a", "b", "c"}},
      // Quotes switch quoting on and off anywhere in a word and are dropped.
      {kNoEscape, R"(f a" b "c)", {"f", "a b c"}},
      {kNoEscape, R"(f "a"b)", {"f", "ab"}},
      {kNoEscape, R"(f "unclosed quote)", {"f", "unclosed quote"}},
      // Two quotes in a row vanish without switching: inside quotes as outside.
      {kNoEscape, R"(f "a""b c")", {"f", "ab c"}},
      {kNoEscape, R"(f a""b c)", {"f", "ab", "c"}},
      {kNoEscape, R"(f "" x)", {"f", "", "x"}},
      {kNoEscape, R"(f """ x")", {"f", " x"}},
      {kNoEscape, R"(f """")", {"f", ""}},
      // A backslash never escapes.
      {kNoEscape, R"(f a\"b c")", {"f", "a\\b c"}},
      {kNoEscape, R"(f a\\ b)", {"f", "a\\\\", "b"}},
      // Characters beyond ASCII pass through whole.
      {kNoEscape,
       "f \"C:\\Daten \xC3\xBC\\\" \xE2\x82\xAC",
       {"f", "C:\\Daten \xC3\xBC\\", "\xE2\x82\xAC"}},
      // A NUL ends the text, as it ends the system's string.
      {kNoEscape, "f a\0b c"s, {"f", "a"}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.split(c.line), c.words)
        << (c.split == kCRuntime ? "C runtime: " : "no escape: ") << c.line;
  }
}

}  // namespace
}  // namespace krevona
