// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 Krevona File Finder developers
#include "platform/win32_desktop/clipboard_win32.h"

#include <cstring>

#include "platform/win32/system_error.h"

namespace krevona::win32 {

namespace {
constexpr int kOpenAttempts = 20;
constexpr DWORD kOpenPauseMs = 10;
}  // namespace

GlobalBlock MakeGlobalBlock(const void* data, std::size_t size) {
  GlobalBlock block(GlobalAlloc(GMEM_MOVEABLE, size == 0 ? 1 : size));
  if (!block) return block;
  void* bytes = GlobalLock(block.get());
  if (!bytes) return nullptr;
  if (size > 0) std::memcpy(bytes, data, size);
  GlobalUnlock(block.get());
  return block;
}

Status SetClipboard(HWND owner, std::vector<std::pair<UINT, GlobalBlock>>& formats,
                    const std::string& what) {
  auto failure = [&what](DWORD code) {
    return Status::Failure("Unable to put " + what + " on the clipboard: " + SystemErrorText(code));
  };
  for (const auto& format : formats) {
    if (!format.second) return failure(ERROR_NOT_ENOUGH_MEMORY);
  }
  // Another program may hold the clipboard open for a moment (a clipboard viewer
  // reading what changed): it is asked again for a little while before giving up.
  bool opened = OpenClipboard(owner) != FALSE;
  for (int attempt = 0; !opened && attempt < kOpenAttempts; ++attempt) {
    Sleep(kOpenPauseMs);
    opened = OpenClipboard(owner) != FALSE;
  }
  if (!opened) return failure(GetLastError());
  Status status;
  if (!EmptyClipboard()) {
    status = failure(GetLastError());
  } else {
    for (auto& [format, block] : formats) {
      if (!SetClipboardData(format, block.get())) {
        status = failure(GetLastError());
        break;
      }
      (void)block.release();  // the clipboard owns it now
    }
  }
  CloseClipboard();
  return status;
}

}  // namespace krevona::win32
