// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 Krevona File Finder developers
#include <windows.h>

#include "platform/win32_desktop/shell_services.h"

namespace krevona::win32 {

namespace {

// Opens or creates the key below HKEY_CURRENT_USER; null when that fails.
HKEY OpenOrCreate(const std::wstring& path) {
  HKEY key = nullptr;
  if (RegCreateKeyExW(HKEY_CURRENT_USER, path.c_str(), 0, nullptr, REG_OPTION_NON_VOLATILE,
                      KEY_ALL_ACCESS, nullptr, &key, nullptr) != ERROR_SUCCESS) {
    return nullptr;
  }
  return key;
}

// Writes the key's default value as REG_SZ.
bool SetDefaultValue(HKEY key, const std::wstring& text) {
  const auto bytes = static_cast<DWORD>((text.size() + 1) * sizeof(wchar_t));
  return RegSetValueExW(key, nullptr, 0, REG_SZ, reinterpret_cast<const BYTE*>(text.c_str()),
                        bytes) == ERROR_SUCCESS;
}

}  // namespace

std::wstring FolderVerbCommand(std::wstring_view program) {
  std::wstring command = L"\"";
  command += program;
  command += L"\" \"%1\"";
  return command;
}

Status RegisterFolderVerb(std::wstring_view program) {
  const std::wstring verb = kFolderVerbKey;
  const std::pair<std::wstring, std::wstring> values[] = {
      {verb, L"Krevona File Finder"},
      {verb + L"\\Command", FolderVerbCommand(program)},
  };
  for (const auto& [path, text] : values) {
    // A key that cannot be had is passed over; the next one is still tried.
    HKEY key = OpenOrCreate(path);
    if (!key) continue;
    const bool written = SetDefaultValue(key, text);
    RegCloseKey(key);
    if (!written) return Status::Failure("Failed to set data for value \"\"");
  }
  NotifyAssocChanged();
  return {};
}

std::wstring ProgramPath() {
  // GetModuleFileNameW cuts the path to the buffer without saying how long it is.
  std::wstring path(MAX_PATH, L'\0');
  while (true) {
    const DWORD length = GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
    if (length == 0) return {};
    if (length < path.size()) {
      path.resize(length);
      return path;
    }
    path.resize(path.size() * 2);
  }
}

}  // namespace krevona::win32
