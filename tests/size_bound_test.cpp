// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 Krevona File Finder developers
#include "search/size_bound.h"

#include <gtest/gtest.h>

namespace krevona {
namespace {

// Pins which texts count as a size bound and which int32_t each gives, one table for accepted
// spellings and one for refused ones, then the exception that carries the refused text.
TEST(SizeBound, ParsesTheIntegerForms) {
  const std::pair<const char*, int32_t> good[] = {
      {"0", 0},
      {"10", 10},
      {"007", 7},
      {" \t 42", 42},
      {"-5", -5},
      {"+5", 5},
      {"$1F", 31},
      {"x1f", 31},
      {"X10", 16},
      {"0x10", 16},
      {"0X10", 16},
      {"-$10", -16},
      {"%101", 5},
      {"&17", 15},
      {"2147483647", 2147483647},
      {"-2147483648", INT32_MIN},
      {"$7FFFFFFF", 2147483647},
  };
  for (auto [text, value] : good) EXPECT_EQ(ParseSizeBound(text), value) << text;
}

TEST(SizeBound, RejectsEverythingElseWithTheFieldText) {
  // Blanks may lead but not trail, and a UTF-8 no-break space is not a blank. Hex obeys the same
  // signed range as decimal: "$80000000" is 2147483648, one past the maximum, so it is refused
  // rather than wrapped to INT32_MIN.
  const char* bad[] = {"",
                       " ",
                       "12 ",
                       "1x",
                       "2147483648",
                       "-2147483649",
                       "$",
                       "0x",
                       "%2",
                       "&8",
                       "1.5",
                       "--1",
                       "$G",
                       "1e3",
                       ("\xC2\xA0"
                        "1"),
                       "$80000000"};
  for (const char* text : bad) {
    EXPECT_FALSE(TryParseSizeBound(text).has_value()) << text;
  }
  // FAIL() is reached only when nothing is thrown.
  try {
    ParseSizeBound("2147483648");
    FAIL();
  } catch (const InvalidIntegerError& e) {
    EXPECT_STREQ(e.what(), "\"2147483648\" is an invalid integer");
  }
}

}  // namespace
}  // namespace krevona
