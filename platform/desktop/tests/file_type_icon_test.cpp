// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 Krevona File Finder developers
#include <gtest/gtest.h>

#include <QIcon>

#include "platform/desktop/shell_services.h"

namespace krevona {
namespace {

// Looks icons up by extension key alone and checks both the theme name and that something can be
// drawn. An installed icon theme with one of the two listed names for each key is required.
TEST(FileTypeIcon, KnownTypesGetTheirThemeIcon) {
  // Adwaita names the generic icon, other themes may have the specific one.
  struct Case {
    const char* key;
    QStringList names;
  } cases[] = {
      {".pdf", {"application-pdf", "x-office-document"}},
      {".png", {"image-png", "image-x-generic"}},
      {".txt", {"text-plain", "text-x-generic"}},
      {".mp3", {"audio-mpeg", "audio-x-generic"}},
  };
  for (const Case& c : cases) {
    const QIcon icon = FileTypeIcon(c.key);
    ASSERT_FALSE(icon.isNull()) << c.key;
    EXPECT_TRUE(c.names.contains(icon.name())) << c.key << " gave " << icon.name().toStdString();
    // An icon can be non-null and still have nothing to draw at this size.
    EXPECT_FALSE(icon.pixmap(16, 16).isNull()) << c.key;
  }
}

TEST(FileTypeIcon, UnknownKeysGetAGenericIcon) {
  // Covers no extension, a lone dot, an unregistered type and bytes that are not UTF-8. The icon's
  // name is left unchecked.
  for (const std::string& key : {std::string(), std::string("."), std::string(".zz-no-such-type"),
                                 std::string(".\xFF\xFE")}) {
    const QIcon icon = FileTypeIcon(key);
    EXPECT_FALSE(icon.isNull()) << key;
    EXPECT_FALSE(icon.pixmap(16, 16).isNull()) << key;
  }
}

}  // namespace
}  // namespace krevona
