// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 Krevona File Finder developers
// What the progress line shows of a folder name on a terminal.
#include <gtest/gtest.h>

#include "cli/terminal_line.h"

namespace krevona::cli {
namespace {

TEST(TerminalLine, ControlsAndBadBytesBecomeQuestionMarks) {
  const struct {
    const char* text;
    int columns;
    const char* shown;
  } cases[] = {
      {"plain name", 80, "plain name"},
      {"X\x1b]0;PWNED\a\x1b[2J", 80, "X?]0;PWNED??[2J"},  // title and clear screen
      {"tab\tnew\nline\r", 80, "tab?new?line?"},
      {"del\x7f", 80, "del?"},
      {"csi\xC2\x9B"
       "31m",
       80, "csi?31m"},                           // C1 CSI, one character
      {"nbsp\xC2\xA0ok", 80, "nbsp\xC2\xA0ok"},  // printable, kept
      {"bad\xFF\xFE", 80, "bad??"},              // not UTF-8
      {"cut\xE6\xBC", 80, "cut??"},              // a character cut short
      {"\xED\xA0\x80", 80, "???"},               // an encoded surrogate
      {"\xC0\xAF", 80, "??"},                    // an overlong '/'
      {"abcdef", 4, "abcd"},
      {"\xE6\xBC\xA2\xE5\xAD\x97", 3, "\xE6\xBC\xA2"},  // wide: two columns each
      {"ab\xE6\xBC\xA2", 3, "ab"},                      // never half a wide character
      {"e\xCC\x81x", 2, "e\xCC\x81x"},                  // a combining mark takes none
      {"\x1b\x1b\x1b", 2, "??"},
      {"abc", 0, ""},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(TerminalLine(c.text, c.columns), c.shown) << c.text;
  }
}

}  // namespace
}  // namespace krevona::cli
