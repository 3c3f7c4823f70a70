// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 Krevona File Finder developers
#include "results/text_order_sort.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "tests/text_order_rows.h"

namespace krevona {
namespace {

// The bytes with ASCII letters folded and "é" and "É" taken for "e".
std::string Key(const std::string& text) {
  std::string key;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const auto b = static_cast<unsigned char>(text[i]);
    if (b == 0xC3 && i + 1 < text.size() && (text[i + 1] == '\xA9' || text[i + 1] == '\x89')) {
      key += 'e';
      ++i;
    } else {
      key += static_cast<char>(b >= 'A' && b <= 'Z' ? b + 32 : b);
    }
  }
  return key;
}

// A transitive comparison that orders different ASCII first bytes by those bytes, as the
// header comparison does, and under which texts of the ASCII groups and the non-ASCII
// one can be equal: "E", "e" and "é" are one letter.
bool KeyLess(const std::string& a, const std::string& b) {
  const std::string x = Key(a);
  const std::string y = Key(b);
  return std::lexicographical_compare(x.begin(), x.end(), y.begin(), y.end(), [](char p, char q) {
    return static_cast<unsigned char>(p) < static_cast<unsigned char>(q);
  });
}

// Where the comparison is a strict weak order, the grouped sort is the one stable
// order: a plain stable sort's, equal texts (case variants, repeats, across the
// non-ASCII merge too) in their first order. Texts empty, ASCII-led and not, in sets
// from none to many.
TEST(TextOrderSort, AsAStableSortWhereTheComparisonIsTransitive) {
  const std::string pieces[] = {
      "a",   "e", "E", "_", "0", "~", std::string(1, '\0'), "\xC3\xA9", "\xC3\x89", "\xE2\x82\xAC",
      "\xFF"};
  unsigned seed = 99;
  const auto next = [&] { return (seed = seed * 1103515245u + 12345u) >> 8; };
  for (const std::size_t count : {0, 1, 2, 7, 100, 5000}) {
    std::vector<std::string> texts;
    for (std::size_t i = 0; i < count; ++i) {
      std::string text;
      for (unsigned k = next() % 4; k > 0; --k) text += pieces[next() % std::size(pieces)];
      texts.push_back(text);
    }
    std::vector<int> expected(count);
    for (std::size_t i = 0; i < count; ++i) expected[i] = static_cast<int>(i);
    std::stable_sort(expected.begin(), expected.end(), [&](int a, int b) {
      return KeyLess(texts[static_cast<std::size_t>(a)], texts[static_cast<std::size_t>(b)]);
    });
    EXPECT_EQ(testing::TextOrderRows(texts, KeyLess), expected) << count << " texts";
  }
}

}  // namespace
}  // namespace krevona
