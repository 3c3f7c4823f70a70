// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 Krevona File Finder developers
#include "base/command_line_split.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace krevona {
namespace {

using Items = std::vector<std::string>;

TEST(SplitCommandLine, ItemsOfTheWindowsCommandLine) {
  const struct {
    std::string line;
    Items items;
  } cases[] = {
      {"", {}},
      {"   \t ", {}},
      {"finder.exe", {"finder.exe"}},
      {"finder.exe C:\\Data", {"finder.exe", "C:\\Data"}},
      // The folder verb's command: the root keeps its backslash, which does not escape
      // the closing quote.
      {R"("C:\Program Files\K\finder.exe" "C:\")", {R"(C:\Program Files\K\finder.exe)", "C:\\"}},
      {R"("C:\Tools\finder.exe" "D:\My Files\")", {R"(C:\Tools\finder.exe)", "D:\\My Files\\"}},
      {R"(f "\\server\share\")", {"f", R"(\\server\share\)"}},
      // Runs of blanks and control characters separate, leading and trailing ones too.
      {" f \t a\r\n b\x01"
       "c  ",
       {"f", "a", "b", "c"}},
      // Quotes switch quoting on and off anywhere in an item and are dropped.
      {R"(f a" b "c)", {"f", "a b c"}},
      {R"(f "a"b)", {"f", "ab"}},
      {R"(f "unclosed quote)", {"f", "unclosed quote"}},
      // Two quotes in a row vanish without switching: inside quotes as outside.
      {R"(f "a""b c")", {"f", "ab c"}},
      {R"(f a""b c)", {"f", "ab", "c"}},
      {R"(f "" x)", {"f", "", "x"}},
      {R"(f """ x")", {"f", " x"}},
      {R"(f """")", {"f", ""}},
      // A backslash never escapes.
      {R"(f a\"b c")", {"f", "a\\b c"}},
      {R"(f a\\ b)", {"f", "a\\\\", "b"}},
      // Characters beyond ASCII pass through whole.
      {"f \"C:\\Daten \xC3\xBC\\\" \xE2\x82\xAC", {"f", "C:\\Daten \xC3\xBC\\", "\xE2\x82\xAC"}},
  };
  for (const auto& c : cases) EXPECT_EQ(SplitCommandLine(c.line), c.items) << c.line;
}

TEST(SplitCommandLine, NulEndsTheText) {
  using namespace std::string_literals;
  EXPECT_EQ(SplitCommandLine("f a\0b c"s), (Items{"f", "a"}));
}

TEST(CommandLineArgumentsOf, DropsTheProgramName) {
  EXPECT_EQ(CommandLineArgumentsOf(""), Items{});
  EXPECT_EQ(CommandLineArgumentsOf(R"("C:\A B\f.exe")"), Items{});
  EXPECT_EQ(CommandLineArgumentsOf(R"("C:\A B\f.exe" "C:\" second)"), (Items{"C:\\", "second"}));
}

}  // namespace
}  // namespace krevona
