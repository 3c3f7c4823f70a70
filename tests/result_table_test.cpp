// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 Krevona File Finder developers
#include "results/result_table.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "platform/text_collator.h"
#include "results/sort_order.h"
#include "tests/text_order_rows.h"

namespace krevona {
namespace {

void Add(ResultTable& t, const std::string& name, const std::string& folder, int64_t size,
         LocalDateTime date = {2024, 3, 7, 14, 30, 26}) {
  t.AddResultRow({name, folder, size, date});
}

std::vector<std::string> Column(const ResultTable& t, int column) {
  std::vector<std::string> out;
  out.reserve(static_cast<std::size_t>(t.RowCount()));
  for (int r = 0; r < t.RowCount(); ++r) out.push_back(t.Text(r, column));
  return out;
}

// The order a sort by the column gives, from the column's texts by the plain comparison.
std::vector<int> ReferenceOrder(const std::vector<std::string>& texts, int column,
                                const SortOrder& order) {
  if (column == kName) return testing::TextOrderRows(texts, order);
  std::vector<int> rows(texts.size());
  for (std::size_t i = 0; i < rows.size(); ++i) rows[i] = static_cast<int>(i);
  std::stable_sort(rows.begin(), rows.end(), [&](int a, int b) {
    return order(texts[static_cast<std::size_t>(a)], texts[static_cast<std::size_t>(b)]);
  });
  return rows;
}

// Every row still carries the raw size it was appended with.
void ExpectSizesPaired(const ResultTable& t, const std::map<std::string, int64_t>& size_of) {
  for (int r = 0; r < t.RowCount(); ++r) {
    const std::string name = t.Text(r, kName);
    EXPECT_EQ(t.Row(r).size, size_of.at(name)) << name;
    EXPECT_EQ(t.Text(r, kSize), FormatSize(size_of.at(name), '.')) << name;
  }
}

TEST(SortOrder, ByteOrderWithFoldedLettersAndLocaleForNonAscii) {
  const auto root = MakeTextCollator("C");
  const SortOrder order(*root);
  EXPECT_LT(order.Compare("_x", "a"), 0);
  EXPECT_LT(order.Compare("a", "B"), 0);
  EXPECT_LT(order.Compare("B", "c"), 0);
  EXPECT_LT(order.Compare("c", "~"), 0);
  EXPECT_EQ(order.Compare("readme.txt", "README.TXT"), 0);
  EXPECT_LT(order.Compare("abc", "abcd"), 0);  // a prefix first
  EXPECT_LT(order.Compare("a_b", "aa"), 0);    // '_' (0x5F) < 'a', not the locale's order
  // At a non-ASCII difference the locale decides on the tails, ignoring case.
  EXPECT_EQ(order.Compare("xÄpfel", "xäPFEL"), 0);
  EXPECT_LT(order.Compare("é", "f"), 0);  // bytes would put 0xC3 after 'f'
  EXPECT_GT(order.Compare("f", "é"), 0);
  // The tail starts at the last ASCII position: "aé" against "Ae" is decided on "é"/"e"
  // with accents kept (e before é), not by bytes.
  EXPECT_GT(order.Compare("aé", "Ae"), 0);
}

int Sign(int r) { return r < 0 ? -1 : r > 0 ? 1 : 0; }

unsigned char AsciiLower(unsigned char c) {
  return c >= 'A' && c <= 'Z' ? static_cast<unsigned char>(c + 32) : c;
}

// The rule as written, one byte at a time, against the optimized comparison.
int ReferenceCompare(const TextCollator& collator, std::string_view a, std::string_view b) {
  const std::size_t n = std::min(a.size(), b.size());
  std::size_t last = 0;
  for (std::size_t i = 0; i < n; ++i) {
    const unsigned char ca = a[i];
    const unsigned char cb = b[i];
    if (ca == cb) {
      if (ca < 0x80) last = i;
      continue;
    }
    if (ca < 0x80 && cb < 0x80) {
      last = i;
      if (AsciiLower(ca) == AsciiLower(cb)) continue;
      return AsciiLower(ca) < AsciiLower(cb) ? -1 : 1;
    }
    return Sign(collator.Compare(a.substr(last), b.substr(last)));
  }
  if (a.size() == b.size()) return 0;
  return a.size() < b.size() ? -1 : 1;
}

TEST(SortOrder, AgreesWithTheByteRuleOnRandomTexts) {
  const char* pieces[] = {
      "a",   "A", "b", "_", "~", ".", "\xC3\xA9", "\xC3\x89", "e", "\xC3\x84", "\xE2\x82\xAC",
      "\xFF"};
  const auto collator = MakeTextCollator("de_DE");
  const SortOrder order(*collator);
  unsigned seed = 12345;
  const auto next = [&] { return (seed = seed * 1103515245u + 12345u) >> 16; };
  const auto text = [&] {
    std::string t;
    for (unsigned k = next() % 6; k > 0; --k) t += pieces[next() % std::size(pieces)];
    return t;
  };
  for (int round = 0; round < 20000; ++round) {
    const std::string a = text();
    const std::string b = text();
    ASSERT_EQ(Sign(order.Compare(a, b)), ReferenceCompare(*collator, a, b)) << a << " | " << b;
  }
}

TEST(SortOrder, NonAsciiFollowsTheCollationLocale) {
  const auto german = MakeTextCollator("de_DE");
  const auto swedish = MakeTextCollator("sv_SE.UTF-8");
  EXPECT_LT(SortOrder(*german).Compare("Äpfel", "Zebra"), 0);
  EXPECT_GT(SortOrder(*swedish).Compare("Äpfel", "Zebra"), 0);
  // Bytes that are not UTF-8 compare as U+FFFD, consistently both ways.
  const auto root = MakeTextCollator("C");
  const SortOrder order(*root);
  EXPECT_EQ(order.Compare("a\xff", "a\xc3\xa9"), -order.Compare("a\xc3\xa9", "a\xff"));
  EXPECT_EQ(order.Compare("a\xff", "a\xfe"), 0);
}

TEST(ResultTable, AppendsAndReset) {
  ResultTable t;
  EXPECT_EQ(t.RowCount(), 0);
  EXPECT_EQ(t.ResultsText(), "");
  EXPECT_TRUE(t.SortByColumn(kName).empty());
  EXPECT_FALSE(t.Remove(0));  // no row holds a file yet
  Add(t, "a.txt", "/d", 1536, {2024, 3, 7, 14, 30, 27});
  Add(t, "b.doc", "/d", 5);
  Add(t, "c", "/d", 5);
  EXPECT_EQ(t.RowCount(), 3);
  EXPECT_EQ(t.Text(0, kSize), "1.50 kB");
  EXPECT_EQ(t.Text(0, kDate), "2024-03-07 14:30:26");
  EXPECT_EQ(t.Row(0).size, 1536);
  EXPECT_EQ(t.Row(0).name, "a.txt");
  EXPECT_EQ(t.Row(0).folder, "/d");
  t.Reset();
  EXPECT_EQ(t.RowCount(), 0);
  EXPECT_EQ(t.FoundCount(), 0);
}

TEST(ResultTable, SeparatorsOfTheLocale) {
  ResultTable t(Separators{',', '.'});
  Add(t, "a", "/d", 1536, {2024, 3, 7, 9, 5, 1});
  EXPECT_EQ(t.Text(0, kSize), "1,50 kB");
  EXPECT_EQ(t.Text(0, kDate), "2024-03-07 09.05.00");
}

TEST(ResultTable, SortByEachColumnKeepsSizesWithTheirRows) {
  ResultTable t({}, "C");
  const std::map<std::string, int64_t> size_of = {
      {"c", 2048}, {"~", 999}, {"B", 2097152}, {"_x", 10240}, {"a", 1073741824}};
  Add(t, "c", "/z", 2048, {2021, 1, 1, 0, 0, 0});
  Add(t, "~", "/y", 999, {2020, 12, 31, 23, 59, 58});
  Add(t, "B", "/Y", 2097152, {2022, 6, 1, 12, 0, 0});
  Add(t, "_x", "/a", 10240, {1999, 1, 1, 0, 0, 0});
  Add(t, "a", "/a", 1073741824, {2022, 6, 1, 2, 0, 0});

  t.SortByColumn(kName);
  EXPECT_EQ(Column(t, kName), (std::vector<std::string>{"_x", "a", "B", "c", "~"}));
  ExpectSizesPaired(t, size_of);

  t.SortByColumn(kSize);
  EXPECT_EQ(Column(t, kSize),
            (std::vector<std::string>{"1.00 GB", "10.00 kB", "2.00 kB", "2.00 MB", "999 B"}));
  ExpectSizesPaired(t, size_of);

  t.SortByColumn(kDate);
  EXPECT_EQ(Column(t, kName), (std::vector<std::string>{"_x", "~", "c", "a", "B"}));
  ExpectSizesPaired(t, size_of);

  // "/y" and "/Y" are equal: they keep the order they had.
  t.SortByColumn(kPath);
  EXPECT_EQ(Column(t, kName), (std::vector<std::string>{"_x", "a", "~", "B", "c"}));
  ExpectSizesPaired(t, size_of);

  // A second click sorts ascending again: nothing moves.
  const std::vector<std::string> before = Column(t, kName);
  t.SortByColumn(kPath);
  EXPECT_EQ(Column(t, kName), before);
}

TEST(ResultTable, DatesSortAsTheirTextsShowThem) {
  for (int far_year : {2030, 10000}) {  // 10000: a five-digit year sorts by its text
    ResultTable t({}, "C");
    Add(t, "odd", "/d", 1, {2024, 3, 7, 14, 30, 27});
    Add(t, "far", "/d", 2, {far_year, 1, 1, 0, 0, 0});
    Add(t, "even", "/d", 3, {2024, 3, 7, 14, 30, 26});  // same text as "odd": stays after it
    Add(t, "old", "/d", 4, {1979, 12, 31, 23, 59, 58});
    t.SortByColumn(kDate);
    const std::vector<std::string> expected =
        far_year == 2030 ? std::vector<std::string>{"old", "odd", "even", "far"}
                         : std::vector<std::string>{"far", "old", "odd", "even"};
    EXPECT_EQ(Column(t, kName), expected) << far_year;
  }
}

TEST(ResultTable, EqualNamesStayInOrderAndNonAsciiUsesTheLocale) {
  ResultTable german({}, "de_DE");
  ResultTable swedish({}, "sv_SE");
  for (ResultTable* t : {&german, &swedish}) {
    Add(*t, "Zebra", "/d", 1);
    Add(*t, "README.TXT", "/d", 2);
    Add(*t, "Äpfel", "/d", 3);
    Add(*t, "readme.txt", "/e", 4);
    t->SortByColumn(kName);
  }
  EXPECT_EQ(Column(german, kName),
            (std::vector<std::string>{"Äpfel", "README.TXT", "readme.txt", "Zebra"}));
  EXPECT_EQ(Column(swedish, kName),
            (std::vector<std::string>{"README.TXT", "readme.txt", "Zebra", "Äpfel"}));
  EXPECT_EQ(swedish.Row(3).size, 3);
}

TEST(ResultTable, SortReturnsThePermutationAndRemovalClosesTheGap) {
  ResultTable t({}, "C");
  Add(t, "c", "/d", 3);
  Add(t, "a", "/d", 1);
  Add(t, "b", "/d", 2);
  // Row 0 now holds old row 1 ("a"), row 1 old row 2 ("b"), row 2 old row 0 ("c").
  EXPECT_EQ(t.SortByColumn(kName), (std::vector<int>{1, 2, 0}));
  EXPECT_TRUE(t.SortByColumn(kName).empty());  // no row moves

  EXPECT_FALSE(t.Remove(-1));
  EXPECT_FALSE(t.Remove(3));
  EXPECT_TRUE(t.Remove(1));
  EXPECT_EQ(Column(t, kName), (std::vector<std::string>{"a", "c"}));
  ExpectSizesPaired(t, {{"a", 1}, {"c", 3}});
  EXPECT_EQ(t.ResultsText(), "a\r\nc");
  // An append after a removal goes right below the last row.
  Add(t, "d", "/d", 4);
  EXPECT_EQ(t.RowCount(), 3);
  EXPECT_EQ(t.Text(2, kName), "d");
  EXPECT_EQ(t.FoundCount(), 4);
  EXPECT_TRUE(t.Remove(0));
  EXPECT_TRUE(t.Remove(0));
  EXPECT_TRUE(t.Remove(0));
  EXPECT_EQ(t.RowCount(), 0);
  EXPECT_EQ(t.ResultsText(), "");
  Add(t, "e", "/d", 5);
  EXPECT_EQ(Column(t, kName), (std::vector<std::string>{"e"}));
}

TEST(ResultTable, ResultsTextJoinsNamesInTheirOrder) {
  ResultTable t({}, "C");
  Add(t, "c", "/x", 1);
  Add(t, "b.doc", "/x", 1);
  Add(t, "a.txt", "/x", 1);
  t.SortByColumn(kName);
  EXPECT_EQ(t.ResultsText(), "a.txt\r\nb.doc\r\nc");
  EXPECT_EQ(t.ResultsText().size(), 15u);
  ResultTable one;
  Add(one, "Ünïcode", "/x", 1);
  EXPECT_EQ(one.ResultsText(), "Ünïcode");
}

// The sort's keys and shortcuts give the order a plain stable sort of the cell texts by
// SortOrder gives (for names, the same steps with SortOrder on the texts), on random rows: names
// mixing cases, non-ASCII letters, bytes that are not UTF-8 and NUL around the 8-byte prefix, sizes
// of every unit, dates in and out of four-digit years, with many equal texts.
TEST(ResultTable, SortMatchesTheTextOrderOnRandomRows) {
  const std::string pieces[] = {"a",        "A",
                                "b",        "_",
                                "~",        ".",
                                " ",        "0",
                                "9",        "\xC3\xA9",
                                "\xC3\x89", "e",
                                "\xC3\xA5", "\xE2\x82\xAC",
                                "\xFF",     std::string(1, '\0')};
  unsigned seed = 777;
  const auto next = [&] { return (seed = seed * 1103515245u + 12345u) >> 8; };
  for (const char* locale : {"C", "de_DE", "sv_SE"}) {
    ResultTable t({}, locale);
    for (int i = 0; i < 3000; ++i) {
      std::string name;
      for (unsigned k = next() % 14; k > 0; --k) name += pieces[next() % std::size(pieces)];
      const int64_t size = static_cast<int64_t>(next() % 1000) << (next() % 45);
      const int year = next() % 50 == 0 ? 10000 + static_cast<int>(next() % 20)
                                        : 1990 + static_cast<int>(next() % 40);
      const LocalDateTime date{year,
                               1 + static_cast<int>(next() % 12),
                               1 + static_cast<int>(next() % 28),
                               static_cast<int>(next() % 24),
                               static_cast<int>(next() % 60),
                               static_cast<int>(next() % 60)};
      Add(t, name, next() % 3 == 0 ? "/x\xC3\xA9" : next() % 2 ? "/X" : "/x", size, date);
    }
    const auto collator = MakeTextCollator(locale);
    const SortOrder order(*collator);
    for (int column : {kName, kSize, kDate, kPath, kName}) {
      const std::vector<int> reference = ReferenceOrder(Column(t, column), column, order);
      const std::vector<std::string> names = Column(t, kName);
      std::vector<std::string> expected;
      expected.reserve(reference.size());
      for (int i : reference) expected.push_back(names[static_cast<std::size_t>(i)]);
      t.SortByColumn(column);
      ASSERT_EQ(Column(t, kName), expected) << locale << " column " << column;
    }
  }
}

// The Name sort reads a name's first bytes from its own copy and the rest from the table:
// names that share a long start, so that they differ just before, at and after the
// 8-byte steps and the end of that copy, in ASCII case, NUL, a text's end or a
// non-ASCII letter (the collator then reading from a start inside or before the copy),
// sort as the same steps with SortOrder on the whole names do.
TEST(ResultTable, LongNamesSortAsTheTextOrder) {
  const std::string pieces[] = {
      "a", "B", "_", "0", "\xC3\xA9", "\xC3\x89", "e", std::string(1, '\0'), "\xE2\x82\xAC"};
  const std::string starts[] = {"",
                                "x",
                                std::string(6, 'q'),
                                std::string(7, 'Q'),
                                std::string(29, 'm'),
                                std::string(30, 'M'),
                                std::string(31, 'm'),
                                std::string(40, 'm'),
                                "\xC3\xA9" + std::string(28, 'm')};
  unsigned seed = 4242;
  const auto next = [&] { return (seed = seed * 1103515245u + 12345u) >> 8; };
  for (const char* locale : {"C", "de_DE"}) {
    ResultTable t({}, locale);
    std::vector<std::string> names;
    for (int i = 0; i < 2000; ++i) {
      std::string name = starts[next() % std::size(starts)];
      for (unsigned k = next() % 5; k > 0; --k) name += pieces[next() % std::size(pieces)];
      names.push_back(name);
      Add(t, name, "/d", i);
    }
    const auto collator = MakeTextCollator(locale);
    const SortOrder order(*collator);
    std::vector<std::string> expected;
    for (const int row : testing::TextOrderRows(names, order))
      expected.push_back(names[static_cast<std::size_t>(row)]);
    t.SortByColumn(kName);
    ASSERT_EQ(Column(t, kName), expected) << locale;
  }
}

// Names live in one arena of chunks: long names, and names across a chunk's end, read
// back whole; a reset empties it and the table fills again.
TEST(ResultTable, NamesOfAnyLengthReadBackWhole) {
  ResultTable t({}, "C");
  const std::string huge(3 << 20, 'h');
  std::vector<std::string> names;
  names.reserve(70002);
  for (int i = 0; i < 70000; ++i)
    names.push_back("name-" + std::to_string(i) + std::string(i % 40, 'x'));
  names.insert(names.begin() + 3, huge);
  names.insert(names.begin() + 5, "");
  for (int round = 0; round < 2; ++round) {
    for (const std::string& n : names) Add(t, n, "/d", 1);
    ASSERT_EQ(t.RowCount(), static_cast<int>(names.size()));
    for (int i = 0; i < t.RowCount(); ++i) {
      ASSERT_EQ(t.Row(i).name, names[static_cast<std::size_t>(i)]) << i;
    }
    t.Reset();
  }
}

}  // namespace
}  // namespace krevona
