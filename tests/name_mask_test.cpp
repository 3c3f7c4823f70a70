// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 Krevona File Finder developers
#include "search/name_mask.h"

#include <gtest/gtest.h>

namespace krevona {
namespace {

struct MatchCase {
  const char* mask;
  const char* name;
  bool matches;
};

TEST(NameMask, MatchesAsTheFieldsUseIt) {
  const MatchCase cases[] = {
      {"**", "anything.txt", true},
      {"**", "", true},
      {"*REPORT*", "report.TXT", true},
      {"*REPORT*", "Report_2.doc", true},
      {"*REPORT*", "repor.txt", false},
      {"*.tmp*", "A.TMP", true},
      {"*a.b*", "xa.by", true},
      {"*a.b*", "axb", false},
      {"*?.txt*", "x.txt", true},
      {"*?.txt*", ".txt", false},
      {"*[0-9]*", "file7", true},
      {"*[0-9]*", "file", false},
      {"*[!a]x*", "bx1", true},
      {"*[!a]x*", "ax1", false},
      {"*[!a]x*", "\xC3\xA9x1", false},  // éx1: a set never takes a non-ASCII character
      {"*[A-C]*", "b", true},            // ranges fold ASCII capitals
      {"*[a-c]*", "B", true},            // and the name is lower-cased
      {"*[z-a]*", "m", false},           // an inverted range adds nothing...
      {"*[z-a]*", "z", true},            // ...but the member before it stays
      {"*]*", "a]b", true},              // ] and ! outside a set are literals
      {"*!*", "a!b", true},
      {"*\xC3\x84*", "\xC3\xA4pfel", true},  // Ä matches ä
      {"*\xCE\xA3*", "\xCF\x83", true},      // Σ matches σ
      {"*\xE2\x84\xAA*", "k", true},         // Kelvin sign is k
      {"*?*", "\xF0\x9F\x98\x80", true},     // one code point beyond the BMP
      {"??", "\xF0\x9F\x98\x80", false},
      {"abc", "abcd", false},  // no any-run: length must fit
      {"a*b*c", "aXbYc", true},
      {"a*b*c", "aXbY", false},
      {"*\xFF*", "x\xFFy", true},  // an invalid byte equals only itself
      {"*\xFE*", "x\xFFy", false},
  };
  for (const MatchCase& c : cases) {
    EXPECT_EQ(NameMatchesMask(c.name, c.mask), c.matches) << c.mask << " vs " << c.name;
  }
}

TEST(NameMask, RejectsMalformedSets) {
  const char* bad[] = {"*[ab*",   "*[]*",           "*[!]*",        "*[-a]*",
                       "*[!-a]*", "*[a-\xC3\xA9]*", "*[\xC3\xA9]*", "*[a-]*"};
  for (const char* mask : bad) {
    EXPECT_THROW(NameMask{mask}, MaskError) << mask;
  }
  try {
    NameMask{"*[ab*"};
  } catch (const MaskError& e) {
    EXPECT_STREQ(e.what(), "The char set in mask \"*[ab*\" is not valid!");
  }
  // The character after '-' is taken even when it is ']', which then does not close.
  EXPECT_TRUE(NameMatchesMask("a", "[a-]]"));
}

TEST(CachedMask, RaisesAgainForEveryFileWhileTheMaskIsBad) {
  CachedMask cache;
  EXPECT_THROW(cache.Matches("a", "*[ab*"), MaskError);
  EXPECT_THROW(cache.Matches("b", "*[ab*"), MaskError);
  EXPECT_TRUE(cache.Matches("xab", "*ab*"));
  EXPECT_FALSE(cache.Matches("xa", "*ab*"));
}

}  // namespace
}  // namespace krevona
