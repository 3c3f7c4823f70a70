// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 Krevona File Finder developers
// What the Windows file system adds to the walk: drive roots, paths past 260
// characters, names the ANSI code page cannot spell, links to folders.
#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/file_system.h"
#include "platform/win32/wide_text.h"
#include "search/search_engine.h"
#include "tests/fixture_tree.h"

namespace krevona {
namespace {

using testing::FixtureTree;
using testing::RunFind;
using win32::Utf8FromWide;
using win32::WideFromUtf8;

// The names of one folder's listing, lower-cased (ASCII), without "." and "..".
std::vector<std::string> Listing(const std::string& path) {
  std::vector<std::string> names;
  auto opened = SystemFileSystem().OpenFolder(path);
  if (!opened.ok()) return names;
  Folder& folder = **opened;
  DirEntry entry;
  while (folder.Next(entry)) {
    if (entry.name == "." || entry.name == "..") continue;
    std::string name(entry.name);
    for (char& c : name) c = static_cast<char>(c >= 'A' && c <= 'Z' ? c + 32 : c);
    names.push_back(name);
  }
  std::sort(names.begin(), names.end());
  return names;
}

bool Has(const std::vector<std::string>& names, const std::string& name) {
  return std::find(names.begin(), names.end(), name) != names.end();
}

// Runs with the current folder set to `folder`, then puts the old one back.
class InFolder {
 public:
  explicit InFolder(const std::string& folder) {
    wchar_t old[MAX_PATH + 1];
    GetCurrentDirectoryW(MAX_PATH + 1, old);
    old_ = old;
    SetCurrentDirectoryW(WideFromUtf8(folder).c_str());
  }
  ~InFolder() { SetCurrentDirectoryW(old_.c_str()); }

 private:
  std::wstring old_;
};

// "C:\" in the Path field is walked as "C:", which lists the root of C:, not the current
// folder of drive C:; the empty field lists the root of the current drive.
TEST(WindowsWalk, DriveRootsListTheRoot) {
  FixtureTree t;
  t.File("only-here.txt");
  const std::string drive = t.root().substr(0, 2);  // "C:"
  ASSERT_EQ(drive[1], ':');
  const InFolder in(t.root());
  for (const std::string& field : {drive + "\\", drive + "/", std::string()}) {
    const std::string start = StartFolderFromField(field);
    const auto names = Listing(start);
    EXPECT_TRUE(Has(names, "windows") || Has(names, "users")) << field;
    EXPECT_FALSE(Has(names, "only-here.txt")) << field;
  }
  EXPECT_EQ(StartFolderFromField(drive + "\\"), drive);
}

// ".." of a folder opened through the long-path form, which the system does not
// resolve there: the parent, and for a drive root the root itself.
TEST(WindowsWalk, DotDotOpensTheParent) {
  FixtureTree t;
  t.Folder("sub/deeper");
  auto top = SystemFileSystem().OpenFolder(t.root());
  ASSERT_TRUE(top.ok());
  auto sub = (*top)->OpenSub("sub");
  ASSERT_TRUE(sub.ok());
  auto deeper = (*sub)->OpenSub("deeper");
  ASSERT_TRUE(deeper.ok());
  auto up = (*deeper)->OpenSub("..");
  ASSERT_TRUE(up.ok());
  EXPECT_EQ((*up)->Id(), (*sub)->Id());
  auto upper = (*up)->OpenSub("..");
  ASSERT_TRUE(upper.ok());
  EXPECT_EQ((*upper)->Id(), (*top)->Id());
  auto root = SystemFileSystem().OpenFolder(t.root().substr(0, 2));  // "C:"
  ASSERT_TRUE(root.ok());
  auto above_root = (*root)->OpenSub("..");
  ASSERT_TRUE(above_root.ok());
  EXPECT_EQ((*above_root)->Id(), (*root)->Id());
}

// Folders nested past 260 characters are walked, their files read and their rows saved.
TEST(WindowsWalk, PathsLongerThan260Characters) {
  FixtureTree t;
  std::string relative;
  for (int i = 0; i < 8; ++i) relative += std::string(40, static_cast<char>('a' + i)) + "/";
  // Made through the "\\?\" form: the classic calls stop at 260 characters.
  std::wstring path = L"\\\\?\\" + WideFromUtf8(t.root());
  for (int i = 0; i < 8; ++i) {
    path += L"\\" + std::wstring(40, static_cast<wchar_t>(L'a' + i));
    ASSERT_TRUE(CreateDirectoryW(path.c_str(), nullptr)) << GetLastError();
  }
  const HANDLE h = CreateFileW((path + L"\\deep.txt").c_str(), GENERIC_WRITE, 0, nullptr,
                               CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
  ASSERT_NE(h, INVALID_HANDLE_VALUE);
  DWORD written = 0;
  WriteFile(h, "find the needle", 15, &written, nullptr);
  CloseHandle(h);

  const std::string deep = t.Path(relative + "deep.txt");
  ASSERT_GT(deep.size(), 300u);
  const std::string list = t.Path(relative + "list.txt");
  const auto r = RunFind({"-q", "-c", "needle", "-o", list, t.root()});
  EXPECT_EQ(r.exit_code, 0) << r.err;
  EXPECT_EQ(r.out, deep + "\n");
  // The saved list sits beside the file, at a path past 260 characters too.
  const auto again = RunFind({"-q", "-n", "list", t.root()});
  EXPECT_EQ(again.out, list + "\n");
}

// Names the ANSI code page cannot spell reach the walk, the mask, the output and the
// content test whole: they never pass through the ANSI code page.
TEST(WindowsWalk, NamesOutsideTheAnsiCodePage) {
  FixtureTree t;
  const std::string cjk = "\xE4\xB8\xAD\xE6\x96\x87-\xF0\x9F\x98\x80.txt";  // 中文-😀.txt
  t.File(cjk, "needle");
  const auto r = RunFind({"-q", "-c", "needle", "-n", "\xE4\xB8\xAD", t.root()});
  EXPECT_EQ(r.exit_code, 0) << r.err;
  EXPECT_EQ(r.out, t.Path(cjk) + "\n");
}

// A lone surrogate is a valid NTFS name unit; it is carried as its three-byte form and
// turned back into the same unit to open the file.
TEST(WindowsWalk, LoneSurrogateNamesOpenAgain) {
  FixtureTree t;
  const std::wstring lone = WideFromUtf8(t.root()) + L"\\lone\xD800unit.txt";
  const HANDLE h = CreateFileW(lone.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                               FILE_ATTRIBUTE_NORMAL, nullptr);
  if (h == INVALID_HANDLE_VALUE) GTEST_SKIP() << "this file system refuses lone surrogates";
  DWORD written = 0;
  WriteFile(h, "needle", 6, &written, nullptr);
  CloseHandle(h);
  const auto lone_run = RunFind({"-q", "-c", "needle", "-n", "lone", t.root()});
  EXPECT_EQ(lone_run.exit_code, 0) << lone_run.err;
  EXPECT_EQ(lone_run.out, t.Path("lone\xED\xA0\x80unit.txt") + "\n");
}

// A link to a folder is followed like a folder, and a link back to a folder the walk is
// in ends there (folders are told apart by volume serial number and file index).
TEST(WindowsWalk, LinksToFoldersEnterNoFolderTwice) {
  if (!testing::CanMakeLinks()) GTEST_SKIP() << "symbolic links cannot be made here";
  FixtureTree t;
  t.File("a/file.txt");
  t.Link("a/back", t.root());
  const auto r = RunFind({"-q", t.root()});
  EXPECT_EQ(r.exit_code, 0) << r.err;
  EXPECT_EQ(r.out, t.Path("a/file.txt") + "\n");
}

}  // namespace
}  // namespace krevona
