// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 Krevona File Finder developers
#include <windows.h>

#include <shellapi.h>

#include "platform/win32/wide_text.h"
#include "platform/win32_desktop/shell_services.h"

namespace krevona::win32 {

void OpenWithShell(const std::string& path) {
  // No owner, the default verb, no parameters or folder; the shell shows its own errors.
  ShellExecuteW(nullptr, nullptr, WideFromUtf8(path).c_str(), nullptr, nullptr, SW_SHOWNORMAL);
}

}  // namespace krevona::win32
