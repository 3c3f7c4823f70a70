// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 Krevona File Finder developers
// The form logic's desktop services on Windows: the shell's, one wrapper each in
// platform/win32_desktop. The clipboard is owned by the main window.
#pragma once

#include <windows.h>

#include <string>
#include <string_view>
#include <vector>

#include "form/desktop_services.h"

namespace krevona::winapp {

class Win32DesktopServices final : public form::DesktopServices {
 public:
  // The window that owns what is put on the clipboard (set once it exists).
  void SetOwner(HWND owner) { owner_ = owner; }

  void OpenWithShell(const std::string& path) override;
  void RevealInExplorer(const std::string& path) override;
  Status CopyFilesToClipboard(const std::string& folder,
                              const std::vector<std::string>& names) override;
  Status DragFilesOut(const std::string& folder, const std::vector<std::string>& names) override;
  Result<form::Trashed> DeleteToRecycleBin(const std::string& path) override;
  void CopyTextToClipboard(std::string_view text) override;
  Status RegisterFolderVerb() override;

 private:
  HWND owner_ = nullptr;
};

}  // namespace krevona::winapp
