// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 Krevona File Finder developers
// Saving on Windows: a read-only file is not replaced, and nothing is left beside it.
#include <windows.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/file_writer.h"
#include "platform/win32/wide_text.h"
#include "tests/fixture_paths.h"
#include "tests/fixture_tree.h"

namespace krevona {
namespace {

std::string Read(const std::string& path) {
  std::ifstream in(testing::FsPath(path), std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

TEST(WindowsSave, ReadOnlyFileIsKept) {
  testing::FixtureTree tree;
  tree.File("out.csv", "old\r\n");
  const std::wstring target = win32::WideFromUtf8(tree.Path("out.csv"));
  ASSERT_TRUE(SetFileAttributesW(target.c_str(), FILE_ATTRIBUTE_READONLY));
  const Status r = SystemFileWriter().ReplaceFile(tree.Path("out.csv"), "new\r\n");
  EXPECT_EQ(r.message(), "Unable to create file \"" + tree.Path("out.csv") +
                             "\": " + testing::SystemReason(testing::Failure::kPermissionDenied));
  EXPECT_EQ(Read(tree.Path("out.csv")), "old\r\n");
  int entries = 0;
  for (const auto& e : std::filesystem::directory_iterator(testing::FsPath(tree.root()))) {
    static_cast<void>(e);
    ++entries;
  }
  EXPECT_EQ(entries, 1);  // no temporary file left
}

}  // namespace
}  // namespace krevona
