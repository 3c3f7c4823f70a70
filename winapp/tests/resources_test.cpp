// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 Krevona File Finder developers
// The resources of both programs as Windows reads them: the version information, the
// application icon's sizes, and the window program's manifest. How Explorer shows them
// is Windows' part.
#include <windows.h>

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "platform/win32/wide_text.h"

namespace krevona::winapp {
namespace {

using win32::WideFromUtf8;

// Reads the resources out of the two built programs without running them and compares them with
// fixed expectations. The version test uses the version API on the file's path; the icon and
// manifest tests load the file through ResourceFile and look at the raw bytes. A path that starts
// with "/" gets the drive "Z:" in front, so "/build/a.exe" becomes "Z:/build/a.exe"; other paths
// stay as they are.
std::wstring WindowsPath(const std::string& path) {
  return WideFromUtf8(!path.empty() && path[0] == '/' ? "Z:" + path : path);
}

// The window program must stay first: the manifest test and the end of the version test take it by
// index 0.
const std::wstring kPrograms[] = {WindowsPath(KREVONA_WINDOW_BINARY),
                                  WindowsPath(KREVONA_FIND_BINARY)};

// A program's file, loaded for its resources only.
class ResourceFile {
 public:
  // Loaded as data, the file runs no code and its imports are not resolved. If the load fails
  // module_ is null, so tests check get() before they go on.
  explicit ResourceFile(const std::wstring& path)
      : module_(LoadLibraryExW(path.c_str(), nullptr,
                               LOAD_LIBRARY_AS_DATAFILE | LOAD_LIBRARY_AS_IMAGE_RESOURCE)) {}
  ~ResourceFile() {
    if (module_) FreeLibrary(module_);
  }
  ResourceFile(const ResourceFile&) = delete;
  ResourceFile& operator=(const ResourceFile&) = delete;
  HMODULE get() const { return module_; }

  // The bytes of a resource, empty when it is missing.
  std::string Bytes(const wchar_t* type, const wchar_t* name) const {
    // With a null module this would search the running test program instead, which is why get()
    // has to be checked first.
    HRSRC found = FindResourceW(module_, name, type);
    if (!found) return {};
    HGLOBAL loaded = LoadResource(module_, found);
    const auto* data = static_cast<const char*>(LockResource(loaded));
    if (!data) return {};
    // Copied by size, zero bytes included, so the string stays valid after the module is freed.
    return {data, SizeofResource(module_, found)};
  }

 private:
  HMODULE module_;
};

// The value found points into `info` and is copied out. Its length counts the terminator: "1.3" is
// reported as 4 and returned with 3 characters. A missing entry gives "(none)", which then shows
// in the failed comparison.
std::wstring VersionText(const std::string& info, const wchar_t* name) {
  wchar_t* value = nullptr;
  UINT length = 0;
  const std::wstring key = std::wstring(L"\\StringFileInfo\\040904B0\\") + name;
  if (!VerQueryValueW(info.data(), key.c_str(), reinterpret_cast<void**>(&value), &length)) {
    return L"(none)";
  }
  return {value, length > 0 ? length - 1 : 0};
}

TEST(Resources, VersionInformationOfTheProjectsVersion) {
  for (const std::wstring& program : kPrograms) {
    const std::string name = win32::Utf8FromWide(program);
    const DWORD size = GetFileVersionInfoSizeW(program.c_str(), nullptr);
    ASSERT_GT(size, 0u) << name;
    std::string info(size, '\0');
    ASSERT_TRUE(GetFileVersionInfoW(program.c_str(), 0, size, info.data())) << name;
    // Points into `info` as well, so it is valid only while that string lives unchanged.
    VS_FIXEDFILEINFO* fixed = nullptr;
    UINT length = 0;
    ASSERT_TRUE(VerQueryValueW(info.data(), L"\\", reinterpret_cast<void**>(&fixed), &length));
    // MAKELONG takes the low word first, and the major number sits in the high word: (3, 1) is
    // version 1.3. The zero in the low half, checked next, makes it 1.3.0.0.
    EXPECT_EQ(fixed->dwFileVersionMS, MAKELONG(3, 1)) << name;
    EXPECT_EQ(fixed->dwFileVersionLS, 0u) << name;
    EXPECT_EQ(fixed->dwProductVersionMS, MAKELONG(3, 1)) << name;
    EXPECT_EQ(VersionText(info, L"FileVersion"), L"1.3.0.0") << name;
    EXPECT_EQ(VersionText(info, L"ProductVersion"), L"1.3") << name;
    EXPECT_EQ(VersionText(info, L"ProductName"), L"Krevona File Finder") << name;
    EXPECT_EQ(VersionText(info, L"CompanyName"), L"Krevona") << name;
  }
  const std::wstring window = kPrograms[0];
  std::string info(GetFileVersionInfoSizeW(window.c_str(), nullptr), '\0');
  ASSERT_TRUE(GetFileVersionInfoW(window.c_str(), 0, static_cast<DWORD>(info.size()), info.data()));
  EXPECT_EQ(VersionText(info, L"FileDescription"), L"Krevona File Finder");
  EXPECT_EQ(VersionText(info, L"OriginalFilename"), L"krevona-file-finder.exe");
}

TEST(Resources, TheApplicationIconAtEverySize) {
  for (const std::wstring& program : kPrograms) {
    const ResourceFile file(program);
    ASSERT_NE(file.get(), nullptr);
    // The first icon group: a header of three words, then one 14-byte entry per image
    // whose first byte is its width (0 for 256).
    const std::string group = file.Bytes(RT_GROUP_ICON, MAKEINTRESOURCEW(1));
    ASSERT_GE(group.size(), 6u) << win32::Utf8FromWide(program);
    // The count is the header's third word, at offset 4; its low byte is enough for up to 255
    // images.
    const auto count = static_cast<unsigned char>(group[4]);
    std::set<int> sizes;
    // The second condition keeps the reads inside the data: five images need 6 + 14 * 5 = 76
    // bytes, and a shorter group ends the loop early. The width bytes are at 6, 20, 34 and so on.
    for (std::size_t i = 0; i < count && 6 + 14 * (i + 1) <= group.size(); ++i) {
      const auto width = static_cast<unsigned char>(group[6 + 14 * i]);
      sizes.insert(width == 0 ? 256 : width);
    }
    // A set, so the same size at several colour depths counts once, while a missing or an extra
    // size fails.
    EXPECT_EQ(sizes, (std::set<int>{16, 32, 48, 64, 256})) << win32::Utf8FromWide(program);
    // Windows picks the sizes it needs from the group.
    auto* small = static_cast<HICON>(
        LoadImageW(file.get(), MAKEINTRESOURCEW(1), IMAGE_ICON, 16, 16, LR_DEFAULTCOLOR));
    EXPECT_NE(small, nullptr);
    // Loaded without LR_SHARED, the icon belongs to the caller.
    if (small) DestroyIcon(small);
  }
}

TEST(Resources, TheWindowsManifest) {
  const ResourceFile file(kPrograms[0]);
  ASSERT_NE(file.get(), nullptr);
  const std::string manifest = file.Bytes(MAKEINTRESOURCEW(24), MAKEINTRESOURCEW(1));
  ASSERT_FALSE(manifest.empty());
  for (const char* wanted :
       {"level=\"asInvoker\"", "uiAccess=\"false\"", "Microsoft.Windows.Common-Controls",
        "version=\"6.0.0.0\"", ">PerMonitorV2, PerMonitor</dpiAwareness>", ">true/pm</dpiAware>",
        ">true</longPathAware>", "version=\"1.3.0.0\""}) {
    // A plain search of the bytes, so the spelling and spacing must match exactly. The brackets in
    // some of the texts tie a value to the end of its element.
    EXPECT_NE(manifest.find(wanted), std::string::npos) << wanted;
  }
  EXPECT_EQ(manifest.find("activeCodePage"), std::string::npos);
  EXPECT_EQ(manifest.find("requireAdministrator"), std::string::npos);
}

}  // namespace
}  // namespace krevona::winapp
