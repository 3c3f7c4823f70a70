// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 Krevona File Finder developers
#include "search/needles.h"

#include <gtest/gtest.h>

#ifdef _WIN32
#include <windows.h>
#endif

#include "platform/code_page.h"
#include "search/hex_text.h"
#include "search/search_mode.h"
#include "search/text_encoders.h"
#include "tests/fixture_tree.h"

namespace krevona {
namespace {

using namespace std::string_literals;

// The expectation here is non-fatal: a number that does not open is recorded as a failure with the
// page's message and null comes back, so a caller may dereference the result only for numbers that
// open on the platform it runs on.
std::unique_ptr<CodePage> Page(const char* number) {
  Result<std::unique_ptr<CodePage>> page = OpenCodePage(number);
  EXPECT_TRUE(page.ok()) << page.message();
  return page.ok() ? std::move(page).value() : nullptr;
}

// The eight rows are the full truth table of the three boxes. With hex ticked the other two change
// nothing; without it they combine, so unicode and ignore_case together give smUnicodeIgnoreCase.
TEST(ChooseSearchMode, HexWinsOverTheOtherBoxes) {
  struct Case {
    bool hex, unicode, ignore_case;
    SearchMode mode;
  } cases[] = {
      {true, false, false, smHex},        {true, true, true, smHex},
      {true, false, true, smHex},         {true, true, false, smHex},
      {false, true, false, smUnicode},    {false, true, true, smUnicodeIgnoreCase},
      {false, false, true, smIgnoreCase}, {false, false, false, smPlain},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ChooseSearchMode(c.hex, c.unicode, c.ignore_case), c.mode)
        << c.hex << c.unicode << c.ignore_case;
  }
}

// Digits are filtered first and paired afterwards, with their case kept and a last unpaired digit
// dropped. For "0x1F2e" the x goes, 01F2e remains, the pairs are 01 and F2, and the final e is
// lost. One digit alone therefore gives an empty field and no bytes.
TEST(HexText, NormalisesAndConverts) {
  struct Case {
    const char* in;
    const char* field;  // FormatHexPairs(FilterHexDigits(in))
    // A std::string because a needle may hold zero bytes: the last row expects three bytes
    // starting with \x00, which a plain C string would end at once.
    std::string bytes;  // HexToBytes(field)
  } cases[] = {
      {"de ad be ef", "de ad be ef", "\xDE\xAD\xBE\xEF"},
      {"DEADBEEF", "DE AD BE EF", "\xDE\xAD\xBE\xEF"},
      {"0x1F2e", "01 F2", "\x01\xF2"},
      {"ABC", "AB", "\xAB"},
      {"A", "", ""},
      {"zz", "", ""},
      {"00-0a:Ff \xC3\xA9", "00 0a Ff", "\x00\x0A\xFF"s},  // é's bytes are not digits
  };
  for (const Case& c : cases) {
    const std::string field = FormatHexPairs(FilterHexDigits(c.in));
    EXPECT_EQ(field, c.field) << c.in;
    EXPECT_EQ(HexToBytes(field), c.bytes) << c.in;
    EXPECT_EQ(HexToBytes(c.in), c.bytes) << c.in;  // the raw text gives the same bytes
  }
}

// Byte order swaps the two bytes inside each 16-bit unit, never the order of the units. U+1F600
// less 0x10000 is 0xF600; its upper ten bits, 0x3D, give D83D and its lower ten, 0x200, give DE00,
// so the high surrogate comes first both ways.
TEST(TextEncoders, Utf16BothWaysWithSurrogatesAndBadBytes) {
  EXPECT_EQ(EncodeUtf16Be("A\xC3\xA9"), "\x00\x41\x00\xE9"s);
  EXPECT_EQ(EncodeUtf16Le("A\xC3\xA9"), "\x41\x00\xE9\x00"s);
  EXPECT_EQ(EncodeUtf16Be("\xF0\x9F\x98\x80"), "\xD8\x3D\xDE\x00"s);  // U+1F600
  EXPECT_EQ(EncodeUtf16Le("\xF0\x9F\x98\x80"), "\x3D\xD8\x00\xDE"s);
  EXPECT_EQ(EncodeUtf16Le("\xFF"), "\xFD\xFF");  // not UTF-8: U+FFFD
  EXPECT_EQ(EncodeUtf8("a\xFF"), "a\xFF");       // kept as it is
}

// In the Unicode modes code_page_needle holds big-endian UTF-16, not code page bytes. When case is
// ignored the plain needle is lower-cased and its partner upper-cased, and the two may differ in
// length: ß becomes SS, so "Straße" takes 12 bytes in UTF-16 but its capitals 14, and ſ takes two
// bytes in UTF-8 but its capital S one.
TEST(PrepareContentSearch, NeedlesOfEachMode) {
  const auto cp1252 = Page("1252");
  struct Case {
    // The literals break after \x9F because a following e is a hex digit and would be read into
    // the escape. For the same reason a and e are written \x61 and \x65 after \x00.
    const char* text;
    bool hex, unicode, ignore_case;
    SearchMode mode;
    // What PrepareContentSearch returns: the text unchanged, or in hex mode the normalised pairs.
    // When no bytes result the mode is smNameOnly, whatever boxes are ticked.
    std::string field;
    // "?" marks a needle the mode leaves alone.
    std::string code_page, code_page_up, utf16le, utf16le_up, utf8, utf8_up;
  } cases[] = {
      {"Abc", false, true, false, smUnicode, "Abc", "\x00\x41\x00\x62\x00\x63"s, "?",
       "\x41\x00\x62\x00\x63\x00"s, "?", "Abc", "?"},
      {"Abc", false, true, true, smUnicodeIgnoreCase, "Abc", "\x00\x61\x00\x62\x00\x63"s,
       "\x00\x41\x00\x42\x00\x43"s, "\x61\x00\x62\x00\x63\x00"s, "\x41\x00\x42\x00\x43\x00"s, "abc",
       "ABC"},
      {"Abc", false, false, true, smIgnoreCase, "Abc", "abc", "ABC", "?", "?", "?", "?"},
      {"Abc", false, false, false, smPlain, "Abc", "Abc", "?", "?", "?", "?", "?"},
      {"Stra\xC3\x9F"
       "e",
       false, true, true, smUnicodeIgnoreCase,
       "Stra\xC3\x9F"
       "e",
       "\x00s\x00t\x00r\x00\x61\x00\xDF\x00\x65"s, "\x00S\x00T\x00R\x00\x41\x00S\x00S\x00\x45"s,
       "s\x00t\x00r\x00\x61\x00\xDF\x00\x65\x00"s, "S\x00T\x00R\x00\x41\x00S\x00S\x00\x45\x00"s,
       "stra\xC3\x9F"
       "e",
       "STRASSE"},
      {"\xC5\xBF", false, true, true, smUnicodeIgnoreCase, "\xC5\xBF", "\x01\x7F", "\x00S"s,
       "\x7F\x01", "S\x00"s, "\xC5\xBF", "S"},
      {"\xE2\x82\xAC", false, false, false, smPlain, "\xE2\x82\xAC", "\x80", "?", "?", "?", "?",
       "?"},  // € in 1252
      {"0x1F2e", true, true, true, smHex, "01 F2", "\x01\xF2", "?", "?", "?", "?", "?"},
      {"ABC", true, false, false, smHex, "AB", "\xAB", "?", "?", "?", "?", "?"},
      {"A", true, false, false, smNameOnly, "", "?", "?", "?", "?", "?", "?"},
      {"zz", true, false, true, smNameOnly, "", "?", "?", "?", "?", "?", "?"},
      {"", false, true, true, smNameOnly, "", "?", "?", "?", "?", "?", "?"},
  };
  for (const Case& c : cases) {
    const ContentFields fields{c.text, c.hex, c.unicode, c.ignore_case};
    ContentSearch s;
    // The marks go in before the call, so a needle that still reads "?" afterwards was not
    // written. An empty string could not tell a cleared needle from an untouched one.
    s.code_page_needle = s.code_page_needle_upper = "?";
    s.utf16le_needle = s.utf16le_needle_upper = s.utf8_needle = s.utf8_needle_upper = "?";
    EXPECT_EQ(PrepareContentSearch(s, fields, *cp1252), c.field) << c.text;
    EXPECT_EQ(s.mode, c.mode) << c.text;
    EXPECT_EQ(s.code_page_needle, c.code_page) << c.text;
    EXPECT_EQ(s.code_page_needle_upper, c.code_page_up) << c.text;
    EXPECT_EQ(s.utf16le_needle, c.utf16le) << c.text;
    EXPECT_EQ(s.utf16le_needle_upper, c.utf16le_up) << c.text;
    EXPECT_EQ(s.utf8_needle, c.utf8) << c.text;
    EXPECT_EQ(s.utf8_needle_upper, c.utf8_up) << c.text;
  }
}

// An exact run writes its own three needles and leaves the capitals of the earlier run in place,
// so the upper needles mean something only while the mode ignores case.
TEST(PrepareContentSearch, UpperNeedlesOutliveALaterExactRun) {
  const auto page = Page("1252");
  ContentSearch s;
  PrepareContentSearch(s, {"Abc", false, true, true}, *page);
  PrepareContentSearch(s, {"xy", false, true, false}, *page);
  EXPECT_EQ(s.mode, smUnicode);
  EXPECT_EQ(s.utf8_needle, "xy");
  EXPECT_EQ(s.code_page_needle_upper, "\x00\x41\x00\x42\x00\x43"s);
  EXPECT_EQ(s.utf16le_needle_upper, "\x41\x00\x42\x00\x43\x00"s);
  EXPECT_EQ(s.utf8_needle_upper, "ABC");
  // A name-only run touches nothing.
  PrepareContentSearch(s, {"", false, false, false}, *page);
  // The mode does change, from smUnicode to smNameOnly, while "xy" stays behind. A needle says
  // nothing about the current run until the mode has been read.
  EXPECT_EQ(s.mode, smNameOnly);
  EXPECT_EQ(s.utf8_needle, "xy");
}

// A character the page lacks becomes a single look-alike or a single question mark, never several
// characters, and a byte that is not UTF-8 becomes a question mark too. Characters the page does
// have may take two bytes, as in 936 and 932.
TEST(CodePage, OneByteLookAlikesOrQuestionMarks) {
  struct Case {
    const char* page;
    const char* text;
    std::string bytes;
  } cases[] = {
      {"1252", "\xE2\x82\xAC\xC3\xA9", "\x80\xE9"},  // € é
      {"1252", "\xC4\x81", "a"},                     // ā has the look-alike a
      {"1252", "\xE2\x86\x92", "?"},                 // → would be "->": one character only
#ifdef _WIN32
      {"1250", "\xC5\x92", "O"},  // Œ: the system's best-fit table has O
#else
      {"1250", "\xC5\x92", "?"},           // Œ would be "OE"
      {"1258", "\xE1\xBA\xA5", "?"},       // ấ would be â and a combining acute
#endif
      {"1252", "\xE4\xB8\xAD", "?"},  // 中 has nothing
      {"1252",
       "a\xFF"
       "b",
       "a?b"},                       // not UTF-8
      {"1251", "\xD0\xAF", "\xDF"},  // Я
      {"1258", "ab", "ab"},          // the composing pages give out their last letter
      {"1255", "ab", "ab"},
      {"1258", "\xC3\xAA\xCC\x81", "\xEA\xEC"},  // ê and a combining acute
      {"1255", "\xD7\xA9\xD7\x81", "\xF9\xD1"},  // shin and its shin dot
      {"936", "\xE4\xB8\xAD", "\xD6\xD0"},       // 中 in GBK, two bytes
      {"932", "\xE3\x81\x82", "\x82\xA0"},       // あ in Shift JIS
      {"65001", "\xC3\xA9", "\xC3\xA9"},
      // Vietnamese: the converter holds a base letter back until it knows whether a
      // combining mark follows; it must still come out.
      {"1258", "Abc", "Abc"},
  };
  for (const Case& c : cases) {
    // Each row opens its own page, so no letter held back by one conversion can show up in the
    // next.
    EXPECT_EQ(Page(c.page)->FromUtf8(c.text), c.bytes) << c.page << " " << c.text;
  }
}

// Being a number is not enough, as 9999 and 437 show, and a valid number with a sign or trailing
// text is refused as well.
TEST(CodePage, UnknownNumbersAreRefusedByName) {
  for (const char* bad : {"9999", "437", "12x52", "", "-1252", "0001252x"}) {
    const Result<std::unique_ptr<CodePage>> page = OpenCodePage(bad);
    const std::string& error = page.message();
    EXPECT_FALSE(page.ok()) << bad;
    // The message must quote the setting exactly as given, leading zeros included; the empty one
    // appears as a pair of quotes with nothing between.
    EXPECT_NE(error.find("unknown code page \""s + bad + "\""), std::string::npos) << error;
  }
}

// An explicit value wins even while the variable is set, which is why 1250 is tried against an
// environment that says 1251.
TEST(CodePage, SettingComesFromTheCommandLineThenTheEnvironment) {
  testing::SetEnv("KREVONA_CODEPAGE", "1251");
  EXPECT_EQ(CodePageSetting(std::nullopt), "1251");
  EXPECT_EQ(CodePageSetting("1250"), "1250");
#ifdef _WIN32
  const std::string system_page = std::to_string(GetACP());  // the system's ANSI page
#else
  const std::string system_page = "1252";  // Linux has none: the Western page stands in
#endif
  // A variable that is set but empty counts as unset, so both fall through to the system's page.
  testing::SetEnv("KREVONA_CODEPAGE", "");
  EXPECT_EQ(CodePageSetting(std::nullopt), system_page);
  testing::UnsetEnv("KREVONA_CODEPAGE");
  EXPECT_EQ(CodePageSetting(std::nullopt), system_page);
}

}  // namespace
}  // namespace krevona
