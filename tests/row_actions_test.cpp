// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 Krevona File Finder developers
#include "results/row_actions.h"

#include <gtest/gtest.h>

#include "platform/path_delimiter.h"

namespace krevona {
namespace {

ResultTable TableOf(const std::vector<std::pair<std::string, std::string>>& folder_and_name) {
  ResultTable table;
  for (const auto& [folder, name] : folder_and_name)
    table.AddResultRow(FoundFile{name, folder, 1, {}});
  return table;
}

// Paths of Linux ('/' only) and of Windows ('\\', drive letters) are built alike from
// the cells; each system checks its own form.
#ifndef _WIN32
TEST(RowActions, FullPathKeepsTheBytes) {
  const ResultTable table = TableOf({{"/data", "a.txt"},
                                     {"", "root file"},  // the root folder's Path cell is empty
                                     {"/d/\xFF\xFE", "n\xE9.bin"},
                                     {"/back\\slash", "x\\y"}});
  EXPECT_EQ(RowFullPath(table, 0), "/data/a.txt");
  EXPECT_EQ(RowFullPath(table, 1), "/root file");
  EXPECT_EQ(RowFullPath(table, 2), "/d/\xFF\xFE/n\xE9.bin");
  EXPECT_EQ(RowFullPath(table, 3), "/back\\slash/x\\y");
}
#else
TEST(RowActions, WindowsPathForms) {
  const ResultTable table = TableOf({{"C:", "root.txt"},  // a file in the root of C:
                                     {"D:\\x;y", "a;b.txt"},
                                     {"C:\\Data\\sub", "b.txt"}});
  EXPECT_EQ(RowFullPath(table, 0), "C:\\root.txt");
  EXPECT_EQ(RowFullPath(table, 1), "D:\\x;y\\a;b.txt");
  EXPECT_EQ(CopyBaseFolder("C:\\"), "C:");
  EXPECT_EQ(CopyBaseFolder("C:\\Data/"), "C:\\Data");  // '/' is a delimiter too
  EXPECT_EQ(CopyBaseFolder("C:\\Data\\\\"), "C:\\Data\\");
  EXPECT_EQ(CopyRelativeNames(table, CopyBaseFolder("C:\\Data\\"), 2, 2),
            (std::vector<std::string>{"sub\\b.txt"}));
}
#endif

TEST(RowActions, ActionRowIsTheTopRowOfAFileOnly) {
  const ResultTable table = TableOf({{"/d", "1"}, {"/d", "2"}, {"/d", "3"}});
  EXPECT_EQ(ActionRow(table, 0), 0);
  EXPECT_EQ(ActionRow(table, 2), 2);
  EXPECT_EQ(ActionRow(table, kHeaderRow), kNoRow);  // header
  EXPECT_EQ(ActionRow(table, kNoRow), kNoRow);      // nothing selected
  EXPECT_EQ(ActionRow(table, 3), kNoRow);           // beyond the table
  const ResultTable blank;
  EXPECT_EQ(ActionRow(blank, 0), kNoRow);  // the empty row of a search without results
}

TEST(RowActions, DoubleClickRow) {
  const ResultTable table = TableOf({{"/d", "1"}, {"/d", "2"}, {"/d", "3"}});
  EXPECT_EQ(DoubleClickRow(table, 1), 1);
  EXPECT_EQ(DoubleClickRow(table, kHeaderRow), kNoRow);  // header opens nothing
  EXPECT_EQ(DoubleClickRow(table, kBelowLastRow), 2);
  const ResultTable blank;
  EXPECT_EQ(DoubleClickRow(blank, 0), kNoRow);
  EXPECT_EQ(DoubleClickRow(blank, kBelowLastRow), kNoRow);
}

#ifndef _WIN32
TEST(RowActions, CopyBaseFolderDropsOneTrailingSlash) {
  EXPECT_EQ(CopyBaseFolder("/data"), "/data");
  EXPECT_EQ(CopyBaseFolder("/data/"), "/data");
  EXPECT_EQ(CopyBaseFolder("/data//"), "/data/");
  EXPECT_EQ(CopyBaseFolder("/"), "");
  EXPECT_EQ(CopyBaseFolder(""), "");
  EXPECT_EQ(CopyBaseFolder("/data\\"), "/data\\");  // '\' is a name character here
}

TEST(RowActions, RelativeNamesAreCutByPosition) {
  const ResultTable table = TableOf({{"/Data", "a.txt"},
                                     {"/Data/sub", "b.txt"},
                                     {"/Data", "c.txt"},
                                     {"/Other", "d.txt"},  // not below the base: cut all the same
                                     {"/D", "e"}});        // shorter than the base
  const std::string base = CopyBaseFolder("/Data/");
  EXPECT_EQ(CopyRelativeNames(table, base, 0, 2),
            (std::vector<std::string>{"a.txt", "sub/b.txt", "c.txt"}));
  EXPECT_EQ(CopyRelativeNames(table, base, 3, 4), (std::vector<std::string>{"/d.txt", ""}));
  // Files in the root: an empty Path cell, and the base of "/" is empty too.
  const ResultTable root = TableOf({{"", "x.txt"}});
  EXPECT_EQ(CopyRelativeNames(root, CopyBaseFolder("/"), 0, 0),
            (std::vector<std::string>{"x.txt"}));
}
#endif

TEST(RowActions, RelativeNamesSkipRowsWithoutFiles) {
  const ResultTable table = TableOf({{"/d", "1"}, {"/d", "2"}});
  EXPECT_EQ(CopyRelativeNames(table, "/d", kHeaderRow, 8), (std::vector<std::string>{"1", "2"}));
  EXPECT_TRUE(CopyRelativeNames(table, "/d", kNoRow, kNoRow).empty());
  EXPECT_TRUE(CopyRelativeNames(ResultTable(), "/d", 0, 0).empty());
}

TEST(RowActions, RelativeNamesAreAtMost999Bytes) {
  const std::string long_name(1500, 'n');
  const ResultTable table = TableOf({{"/base/sub", long_name}});
  const auto names = CopyRelativeNames(table, "/base", 0, 0);
  ASSERT_EQ(names.size(), 1u);
  EXPECT_EQ(names[0], "sub" + std::string(1, kPathDelimiter) + std::string(995, 'n'));
}

}  // namespace
}  // namespace krevona
