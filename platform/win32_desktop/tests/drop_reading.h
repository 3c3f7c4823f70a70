// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 Krevona File Finder developers
// Reading the shell's file list and a drop effect back, as a program that receives them
// from the clipboard or a drop does.
#pragma once

#include <windows.h>

#include <shellapi.h>

#include <optional>
#include <string>
#include <vector>

#include "platform/win32/wide_text.h"

namespace krevona::win32 {

// The paths a CF_HDROP holds, in its order.
inline std::vector<std::string> DropPaths(HDROP drop) {
  std::vector<std::string> paths;
  const UINT count = DragQueryFileW(drop, 0xFFFFFFFF, nullptr, 0);
  for (UINT i = 0; i < count; ++i) {
    std::wstring path(DragQueryFileW(drop, i, nullptr, 0) + 1, L'\0');
    path.resize(DragQueryFileW(drop, i, path.data(), static_cast<UINT>(path.size())));
    paths.push_back(Utf8FromWide(path));
  }
  return paths;
}

// The DWORD at the start of a global memory block (a drop effect); nothing when the
// block cannot be locked.
inline std::optional<DWORD> GlobalDword(HGLOBAL block) {
  const auto* value = static_cast<const DWORD*>(GlobalLock(block));
  if (value == nullptr) return std::nullopt;
  const DWORD copy = *value;
  GlobalUnlock(block);
  return copy;
}

}  // namespace krevona::win32
