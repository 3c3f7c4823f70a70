// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 Krevona File Finder developers
#include "winapp/desktop_services.h"

#include <stdexcept>

#include "platform/win32/wide_text.h"
#include "platform/win32_desktop/shell_services.h"

namespace krevona::winapp {

void Win32DesktopServices::OpenWithShell(const std::string& path) { win32::OpenWithShell(path); }

void Win32DesktopServices::RevealInExplorer(const std::string& path) {
  win32::RevealInExplorer(path);
}

Status Win32DesktopServices::CopyFilesToClipboard(const std::string& folder,
                                                  const std::vector<std::string>& names) {
  return win32::CopyFilesToClipboard(owner_, folder, names);
}

Status Win32DesktopServices::DragFilesOut(const std::string& folder,
                                          const std::vector<std::string>& names) {
  return win32::DragFilesOut(folder, names);
}

Result<form::Trashed> Win32DesktopServices::DeleteToRecycleBin(const std::string& path) {
  // A file that is gone already leaves nothing to move: its row goes all the same.
  if (GetFileAttributesW(win32::WideFromUtf8(path).c_str()) == INVALID_FILE_ATTRIBUTES) {
    const DWORD error = GetLastError();
    if (error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND) {
      return form::Trashed::kAlreadyGone;
    }
  }
  Status status = win32::DeleteToRecycleBin(path);
  if (!status.ok()) return status;
  return form::Trashed::kMoved;
}

void Win32DesktopServices::CopyTextToClipboard(std::string_view text) {
  // The form's services report nothing here; a clipboard that stays locked is an error
  // of the running handler.
  const Status status = win32::CopyTextToClipboard(owner_, text);
  if (!status.ok()) throw std::runtime_error(status.message());
}

Status Win32DesktopServices::RegisterFolderVerb() {
  return win32::RegisterFolderVerb(win32::ProgramPath());
}

}  // namespace krevona::winapp
