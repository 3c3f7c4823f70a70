// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 Krevona File Finder developers
#include "platform/win32/long_path.h"

#include <windows.h>

#include "platform/win32/wide_text.h"

namespace krevona::win32 {

namespace {

// Leaves room for a name of 12 characters below the classic limit, as CreateDirectory
// needs and the listing pattern "\*" does.
constexpr std::size_t kShortPathLimit = MAX_PATH - 12;

bool StartsWith(const std::wstring& s, const wchar_t* prefix) { return s.rfind(prefix, 0) == 0; }

std::wstring FullPath(const std::wstring& path) {
  // The first call returns the length with the closing NUL, the second without it, so the resize
  // drops the NUL: for "C:\a" 5, then 4.
  DWORD size = GetFullPathNameW(path.c_str(), 0, nullptr, nullptr);
  if (size == 0) return path;
  std::wstring full(size, L'\0');
  size = GetFullPathNameW(path.c_str(), size, full.data(), nullptr);
  full.resize(size);
  return full;
}

std::wstring Extended(const std::wstring& path) {
  // The system takes a "\\?\" path literally, so "." and ".." and "/" must be resolved by FullPath
  // before the prefix goes on.
  if (StartsWith(path, L"\\\\?\\") || StartsWith(path, L"\\\\.\\")) return path;
  std::wstring full = FullPath(path);
  // A device name such as "NUL" comes back from FullPath as "\\.\NUL" and must not get a second
  // prefix.
  if (StartsWith(full, L"\\\\?\\") || StartsWith(full, L"\\\\.\\")) return full;
  // "\\server\share" becomes "\\?\UNC\server\share".
  if (StartsWith(full, L"\\\\")) return L"\\\\?\\UNC\\" + full.substr(2);
  return L"\\\\?\\" + full;
}

}  // namespace

std::wstring ExtendedFolderPath(std::string_view folder) {
  std::wstring w = WideFromUtf8(folder);
  if (StartsWith(w, L"\\\\?\\")) {
    if (w.empty() || w.back() != L'\\') w += L'\\';
    return w;
  }
  // Added before the path is resolved, so that "C:" means the drive's root, not its current
  // folder.
  w += L'\\';
  std::wstring extended = Extended(w);
  if (extended.back() != L'\\') extended += L'\\';
  return extended;
}

std::wstring SystemPath(std::string_view path) {
  std::wstring w = WideFromUtf8(path);
  // With MAX_PATH 260, 247 units pass unchanged and 248 are extended.
  if (w.size() < kShortPathLimit) return w;
  return Extended(w);
}

}  // namespace krevona::win32
