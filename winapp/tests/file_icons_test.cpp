// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 Krevona File Finder developers
#include "winapp/file_icons.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace krevona::winapp {
namespace {

TEST(IconKey, LowerCasedExtensionWithItsDot) {
  const std::pair<const char*, const char*> cases[] = {
      {"Report.PDF", ".pdf"},
      {"archive.tar.gz", ".gz"},
      {"a.", "."},
      {"README", ""},
      {".profile", ""},
      {"Setup.EXE", ".exe"},
      // Only A-Z are folded; the bytes of other characters stay.
      {"x.\xC3\x84Z", ".\xC3\x84z"},
  };
  for (const auto& [name, key] : cases) EXPECT_EQ(IconKey(name), key) << name;
}

TEST(IconIndexCache, AsksTheShellOncePerKey) {
  std::vector<std::string> asked;
  IconIndexCache cache([&asked](std::string_view key) {
    asked.emplace_back(key);
    return key == ".exe" ? 7 : key.empty() ? 3 : -1;
  });
  EXPECT_EQ(cache.Index("Setup.EXE"), 7);
  EXPECT_EQ(cache.Index("setup.exe"), 7);
  EXPECT_EQ(cache.Index("Makefile"), 3);
  EXPECT_EQ(cache.Index(".gitignore"), 3);
  // A key the shell has no icon for is kept too, and not asked again.
  EXPECT_EQ(cache.Index("a.nothing"), -1);
  EXPECT_EQ(cache.Index("b.nothing"), -1);
  EXPECT_EQ(asked, (std::vector<std::string>{".exe", "", ".nothing"}));
  EXPECT_EQ(cache.size(), 3u);
}

}  // namespace
}  // namespace krevona::winapp
