// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 Krevona File Finder developers
#include "search/case_map.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <sstream>

#include "tests/fixture_tree.h"

namespace krevona {
namespace {

std::string Slurp(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// The checked-in table must be exactly what the generator makes from the system's
// Unicode data, so a hand edit or a stale table cannot slip through.
TEST(CaseTables, MatchTheGenerator) {
  SKIP_ON_WINDOWS("the generator and the Unicode data of the build machine");
  const std::string src = KREVONA_SOURCE_DIR;
  if (!std::ifstream("/usr/share/unicode/UnicodeData.txt")) GTEST_SKIP() << "no unicode-data";
  const std::string out = ::testing::TempDir() + "case_tables.inc";
  const std::string cmd = "python3 " + src + "/tools/gen_case_tables.py > " + out;
  ASSERT_EQ(std::system(cmd.c_str()), 0);
  EXPECT_EQ(Slurp(out), Slurp(src + "/search/case_tables.inc"));
}

TEST(LowerText, FoldsOnlyTheListedBlocks) {
  struct Case {
    const char* in;
    const char* out;
  } cases[] = {
      {"ABC xyz", "abc xyz"},
      {"\xC3\x84PFEL", "\xC3\xA4pfel"},  // Ä
      {"\xC4\xB0", "i"},                 // İ -> one byte shorter
      {"\xE2\x84\xAA", "k"},             // Kelvin sign
      {"\xC8\xBA", "\xE2\xB1\xA5"},      // U+023A -> U+2C65
      {"\xE1\xBA\x9E", "\xC3\x9F"},      // U+1E9E -> ß
      {"\xCD\xB0", "\xCD\xB0"},          // U+0370 is not in the ranges
      {"\xCE\x86", "\xCE\xAC"},          // U+0386
      {"\xE1\x82\xA0", "\xE2\xB4\x80"},  // Georgian capital -> U+2D00
      {"\xE1\xBF\x88", "\xE1\xBF\x88"},  // U+1FC8 is past U+1FBF
      {"\xEF\xBC\xA1", "\xEF\xBD\x81"},  // fullwidth A
      {"\xD4\xB1", "\xD5\xA1"},          // Armenian
      {"\xE2\x85\xA0", "\xE2\x85\xB0"},  // Roman numeral one
      {"\xFF\xFE", "\xFF\xFE"},          // invalid bytes pass unchanged
  };
  for (const Case& c : cases) EXPECT_EQ(LowerText(c.in), c.out) << c.in;
}

TEST(UpperText, FoldsTheRangeWithItsExceptions) {
  struct Case {
    const char* in;
    const char* out;
  } cases[] = {
      {"abc", "ABC"},
      {"stra\xC3\x9F"
       "e",
       "STRASSE"},
      {"\xC5\xBF", "S"},                 // long s -> one byte
      {"\xC4\xB1", "I"},                 // dotless i
      {"\xC9\x90", "\xE2\xB1\xAF"},      // U+0250 -> U+2C6F
      {"\xC9\xA5", "\xEA\x9E\x8D"},      // U+0265 -> U+A78D
      {"\xC2\xB5", "\xC2\xB5"},          // micro sign stays
      {"\xC9\x9C", "\xC9\x9C"},          // U+025C is an exception
      {"\xCD\xB1", "\xCD\xB1"},          // U+0371 is an exception
      {"\xD1\x8F", "\xD0\xAF"},          // я -> Я
      {"\xD1\xA1", "\xD1\xA1"},          // U+0461 is past the range
      {"\xE1\xB8\x81", "\xE1\xB8\x81"},  // three-byte letters stay
      {"i", "I"},
  };
  for (const Case& c : cases) EXPECT_EQ(UpperText(c.in), c.out) << c.in;
}

}  // namespace
}  // namespace krevona
