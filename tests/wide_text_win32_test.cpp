// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 Krevona File Finder developers
#include "platform/win32/wide_text.h"

#include <gtest/gtest.h>

namespace krevona::win32 {
namespace {

// Every sequence of UTF-16 units comes back unchanged from its UTF-8 form, lone
// surrogates included, so a listed name can always be opened again.
TEST(WideText, UnitsSurviveTheRoundTrip) {
  const std::pair<std::wstring, std::string> cases[] = {
      {L"plain", "plain"},
      {L"\x20AC\x4E2D", "\xE2\x82\xAC\xE4\xB8\xAD"},  // € 中
      {L"\xD83D\xDE00", "\xF0\x9F\x98\x80"},          // a pair is one character
      {L"a\xD800z", "a\xED\xA0\x80z"},                // lone high surrogate
      {L"\xDC00\xD800", "\xED\xB0\x80\xED\xA0\x80"},  // low before high: two units
      {L"\xD83D", "\xED\xA0\xBD"},                    // high at the end
  };
  for (const auto& [wide, utf8] : cases) {
    EXPECT_EQ(Utf8FromWide(wide), utf8);
    EXPECT_EQ(WideFromUtf8(utf8), wide);
  }
}

TEST(WideText, BytesThatAreNotUtf8BecomeReplacementCharacters) {
  EXPECT_EQ(WideFromUtf8("a\xFF"
                         "b"),
            L"a\xFFFD"
            L"b");
  EXPECT_EQ(WideFromUtf8("\xC3"), L"\xFFFD");            // cut short
  EXPECT_EQ(WideFromUtf8("\xC0\xAF"), L"\xFFFD\xFFFD");  // overlong '/' is no delimiter
}

}  // namespace
}  // namespace krevona::win32
