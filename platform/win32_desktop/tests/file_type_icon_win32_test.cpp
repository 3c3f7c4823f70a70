// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 Krevona File Finder developers
// File-type icons from the system image lists. Which picture a type gets is the
// shell's business (wine gives most types one generic icon); what is checked is that
// every key gets an index into lists of the asked sizes, without a file on disk.
#include <windows.h>

#include <commctrl.h>

#include <gtest/gtest.h>

#include "platform/win32_desktop/shell_services.h"

namespace krevona::win32 {
namespace {

TEST(FileTypeIconIndex, EveryKeyHasAnIconInTheSystemList) {
  const HIMAGELIST small = SystemImageList(16);
  ASSERT_NE(small, nullptr);
  const int count = ImageList_GetImageCount(small);
  for (const char* key : {"", ".txt", ".pdf", ".", ".no-such-type-here", ".\xC3\xBC"}) {
    const int index = FileTypeIconIndex(key);
    EXPECT_GE(index, 0) << key;
    EXPECT_LT(index, ImageList_GetImageCount(small)) << key;
    EXPECT_EQ(FileTypeIconIndex(key), index) << key;
  }
  EXPECT_GE(ImageList_GetImageCount(small), count);
}

TEST(SystemImageList, NearestOfTheSystemSizes) {
  const struct {
    int asked;
    int given;
  } cases[] = {{16, 16}, {20, 16}, {24, 32}, {32, 32}, {36, 32}, {40, 48}, {64, 48}};
  for (const auto& c : cases) {
    const HIMAGELIST list = SystemImageList(c.asked);
    ASSERT_NE(list, nullptr) << c.asked;
    int width = 0;
    int height = 0;
    ASSERT_TRUE(ImageList_GetIconSize(list, &width, &height)) << c.asked;
    EXPECT_EQ(width, c.given) << c.asked;
    EXPECT_EQ(height, c.given) << c.asked;
  }
}

}  // namespace
}  // namespace krevona::win32
