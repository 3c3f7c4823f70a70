// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 Krevona File Finder developers
// The folder verb read back from the registry. Whether Explorer shows it and starts the
// program on a folder is Explorer's part, which wine does not have; so is a registry
// that refuses the keys (wine lets the user write below HKEY_CURRENT_USER).
#include <windows.h>

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "platform/win32_desktop/shell_services.h"

namespace krevona::win32 {
namespace {

// A value of a key below HKEY_CURRENT_USER (nullptr for the default value), if it is a
// REG_SZ.
std::optional<std::wstring> ReadText(const std::wstring& key, const wchar_t* value) {
  DWORD type = 0;
  DWORD bytes = 0;
  if (RegGetValueW(HKEY_CURRENT_USER, key.c_str(), value, RRF_RT_ANY, &type, nullptr, &bytes) !=
          ERROR_SUCCESS ||
      type != REG_SZ) {
    return std::nullopt;
  }
  std::wstring text(bytes / sizeof(wchar_t), L'\0');
  if (RegGetValueW(HKEY_CURRENT_USER, key.c_str(), value, RRF_RT_REG_SZ, nullptr, text.data(),
                   &bytes) != ERROR_SUCCESS) {
    return std::nullopt;
  }
  text.resize(wcsnlen(text.c_str(), text.size()));
  return text;
}

class FolderVerb : public ::testing::Test {
 protected:
  void SetUp() override { RegDeleteTreeW(HKEY_CURRENT_USER, kFolderVerbKey); }
  void TearDown() override { RegDeleteTreeW(HKEY_CURRENT_USER, kFolderVerbKey); }
  const std::wstring verb_ = kFolderVerbKey;
  const std::wstring command_ = verb_ + L"\\Command";
};

TEST_F(FolderVerb, CommandQuotesTheProgramAndTheFolder) {
  EXPECT_EQ(FolderVerbCommand(L"C:\\Tools\\finder.exe"), L"\"C:\\Tools\\finder.exe\" \"%1\"");
  EXPECT_EQ(FolderVerbCommand(L"C:\\Program Files\\K F F\\krevona-file-finder.exe"),
            L"\"C:\\Program Files\\K F F\\krevona-file-finder.exe\" \"%1\"");
}

TEST_F(FolderVerb, WritesTheCaptionAndTheCommand) {
  const std::wstring program = L"C:\\Program Files\\K F F\\krevona-file-finder.exe";
  ASSERT_TRUE(RegisterFolderVerb(program).ok());
  EXPECT_EQ(ReadText(verb_, nullptr), L"Krevona File Finder");
  EXPECT_EQ(ReadText(command_, nullptr), L"\"" + program + L"\" \"%1\"");
}

TEST_F(FolderVerb, ASecondRegistrationReplacesTheCommandAndKeepsOtherValues) {
  ASSERT_TRUE(RegisterFolderVerb(L"C:\\Old\\finder.exe").ok());
  const wchar_t icon[] = L"C:\\icons\\finder.ico";
  ASSERT_EQ(RegSetKeyValueW(HKEY_CURRENT_USER, verb_.c_str(), L"Icon", REG_SZ, icon, sizeof icon),
            ERROR_SUCCESS);
  ASSERT_TRUE(RegisterFolderVerb(L"D:\\New Place\\finder.exe").ok());
  EXPECT_EQ(ReadText(command_, nullptr), L"\"D:\\New Place\\finder.exe\" \"%1\"");
  EXPECT_EQ(ReadText(verb_, nullptr), L"Krevona File Finder");
  EXPECT_EQ(ReadText(verb_, L"Icon"), icon);
}

TEST(ProgramPath, IsThisProgramsFullPath) {
  const std::wstring path = ProgramPath();
  ASSERT_GT(path.size(), 3u);
  EXPECT_EQ(path[1], L':') << "a full path with its drive";
  const std::wstring name = L"krevona_win32_desktop_tests.exe";
  ASSERT_GE(path.size(), name.size());
  EXPECT_EQ(path.substr(path.size() - name.size()), name);
  EXPECT_NE(GetFileAttributesW(path.c_str()), INVALID_FILE_ATTRIBUTES);
}

}  // namespace
}  // namespace krevona::win32
