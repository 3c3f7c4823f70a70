// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 Krevona File Finder developers
#include "platform/win32/wide_text.h"
#include "platform/win32_desktop/clipboard_win32.h"
#include "platform/win32_desktop/shell_services.h"

namespace krevona::win32 {

Status CopyTextToClipboard(HWND owner, std::string_view text) {
  const std::wstring wide = WideFromUtf8(text);
  std::vector<std::pair<UINT, GlobalBlock>> formats;
  // With its closing NUL, which CF_UNICODETEXT needs.
  formats.emplace_back(CF_UNICODETEXT,
                       MakeGlobalBlock(wide.c_str(), (wide.size() + 1) * sizeof(wchar_t)));
  return SetClipboard(owner, formats, "the text");
}

}  // namespace krevona::win32
