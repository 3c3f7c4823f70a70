// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 Krevona File Finder developers
// A file moved to the recycle bin. Wine's recycle bin is the freedesktop trash below
// $XDG_DATA_HOME, which the tests' wine settings put in the build folder
// (KREVONA_TEST_TRASH_HOME), seen from here through wine's drive Z:. Windows' own
// recycle bin (restoring from it, its per-drive folders) is not there to look at.
#include <windows.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "platform/win32/wide_text.h"
#include "platform/win32_desktop/shell_services.h"
#include "tests/fixture_paths.h"
#include "tests/fixture_tree.h"

namespace krevona::win32 {
namespace {

using testing::FixtureTree;
using testing::FsPath;

bool Exists(const std::string& path) {
  return GetFileAttributesW(WideFromUtf8(path).c_str()) != INVALID_FILE_ATTRIBUTES;
}

// The trash's files folder as a Windows path.
std::string TrashFiles() { return "Z:" KREVONA_TEST_TRASH_HOME "/Trash/files"; }

// Whether the trash holds a file of this name (the trash may add a number to it).
bool TrashHolds(const std::string& name, const std::string& content) {
  std::error_code error;
  for (const auto& entry : std::filesystem::directory_iterator(FsPath(TrashFiles()), error)) {
    const std::string held = Utf8FromWide(entry.path().filename().wstring());
    if (held.rfind(name.substr(0, name.find('.')), 0) != 0) continue;
    std::string bytes(static_cast<std::size_t>(entry.file_size()), '\0');
    FILE* file = _wfopen(entry.path().c_str(), L"rb");
    if (!file) continue;
    const std::size_t read = fread(bytes.data(), 1, bytes.size(), file);
    fclose(file);
    if (read == bytes.size() && bytes == content) return true;
  }
  return false;
}

TEST(DeleteToRecycleBin, MovesTheFileToTheTrash) {
  // Wine makes the trash below the data folder, but not the data folder itself (a
  // user's always exists).
  CreateDirectoryW(WideFromUtf8("Z:" KREVONA_TEST_TRASH_HOME).c_str(), nullptr);
  const FixtureTree tree;
  const std::string name = "doomed-\xC3\xBC-" + std::to_string(GetCurrentProcessId()) + ".txt";
  const std::string content = "to the trash " + name;
  tree.File(name, content);
  tree.File("kept.txt", "kept");
  ASSERT_TRUE(DeleteToRecycleBin(tree.Path(name)).ok());
  EXPECT_FALSE(Exists(tree.Path(name)));
  EXPECT_TRUE(Exists(tree.Path("kept.txt")));
  EXPECT_TRUE(TrashHolds(name, content)) << "not in " << TrashFiles();
}

TEST(DeleteToRecycleBin, AMissingFileFails) {
  const FixtureTree tree;
  const Status deleted = DeleteToRecycleBin(tree.Path("never-there.txt"));
  EXPECT_FALSE(deleted.ok());
  EXPECT_EQ(deleted.path(), tree.Path("never-there.txt"));
}

}  // namespace
}  // namespace krevona::win32
