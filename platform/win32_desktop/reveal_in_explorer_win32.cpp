// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 Krevona File Finder developers
#include <windows.h>

#include <shellapi.h>
#include <shlobj.h>

#include "platform/win32/wide_text.h"
#include "platform/win32_desktop/shell_services.h"

namespace krevona::win32 {

void RevealInExplorer(const std::string& path) {
  const std::wstring wide = WideFromUtf8(path);
  // The file's own item list selects it in its folder's window (reusing one already
  // open on that folder); an item list of the file alone is enough for that.
  PIDLIST_ABSOLUTE item = nullptr;
  if (SUCCEEDED(SHParseDisplayName(wide.c_str(), nullptr, &item, 0, nullptr))) {
    const HRESULT shown = SHOpenFolderAndSelectItems(item, 0, nullptr, 0);
    CoTaskMemFree(item);
    if (SUCCEEDED(shown)) return;
  }
  // The path does not parse (the file is gone) or the shell cannot select: Explorer's
  // own switch does what it can with the path.
  const std::wstring parameters = L"/select,\"" + wide + L"\"";
  ShellExecuteW(nullptr, nullptr, L"explorer.exe", parameters.c_str(), nullptr, SW_SHOWNORMAL);
}

}  // namespace krevona::win32
