// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 Krevona File Finder developers
#include <windows.h>

#include <commctrl.h>
#include <shellapi.h>

// The image list interface's id is in no import library: this file defines it.
#include <initguid.h>

#include <commoncontrols.h>

#include "platform/win32/integer_cast.h"
#include "platform/win32/wide_text.h"
#include "platform/win32_desktop/shell_services.h"

namespace krevona::win32 {

int FileTypeIconIndex(std::string_view key) {
  // A made-up name with the key as extension; with SHGFI_USEFILEATTRIBUTES the shell
  // goes by the name alone. A name without a dot stands for the empty key.
  std::wstring name = L"file";
  AppendWide(name, key);
  SHFILEINFOW info{};
  const DWORD_PTR list = SHGetFileInfoW(name.c_str(), FILE_ATTRIBUTE_NORMAL, &info, sizeof info,
                                        SHGFI_USEFILEATTRIBUTES | SHGFI_SYSICONINDEX);
  return list ? info.iIcon : -1;
}

HIMAGELIST SystemImageList(int pixels) {
  // The three sizes every system has; the nearest one wins (a tie the larger).
  const int kind = pixels < 24 ? SHIL_SMALL : pixels < 40 ? SHIL_LARGE : SHIL_EXTRALARGE;
  IImageList* list = nullptr;
  if (FAILED(SHGetImageList(kind, IID_IImageList, reinterpret_cast<void**>(&list)))) {
    // Older shells still give the small list through SHGetFileInfo.
    SHFILEINFOW info{};
    return FromInteger<HIMAGELIST>(
        SHGetFileInfoW(L"file", FILE_ATTRIBUTE_NORMAL, &info, sizeof info,
                       SHGFI_USEFILEATTRIBUTES | SHGFI_SYSICONINDEX | SHGFI_SMALLICON));
  }
  // The shell keeps the list for the life of the process; the reference is not needed.
  HIMAGELIST handle = IImageListToHIMAGELIST(list);
  list->Release();
  return handle;
}

}  // namespace krevona::win32
