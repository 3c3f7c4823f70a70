// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 Krevona File Finder developers
// The desktop services the form logic asks for, as this desktop has them: the file
// manager and the launcher through Qt and D-Bus, the clipboard through Qt, the trash
// through GIO, and the folder entries of the file managers (platform/desktop).
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "form/desktop_services.h"

class QObject;

namespace krevona::app {

class LinuxDesktopServices final : public form::DesktopServices {
 public:
  void OpenWithShell(const std::string& path) override;
  void RevealInExplorer(const std::string& path) override;
  Status CopyFilesToClipboard(const std::string& folder,
                              const std::vector<std::string>& names) override;
  // Runs a drag from the widget set with SetDragSource (none: nothing happens), with
  // the clipboard's formats, offering a copy only.
  Status DragFilesOut(const std::string& folder, const std::vector<std::string>& names) override;
  Result<form::Trashed> DeleteToRecycleBin(const std::string& path) override;
  void CopyTextToClipboard(std::string_view text) override;
  // Registers this program's own path.
  Status RegisterFolderVerb() override;

  void SetDragSource(QObject* source) { drag_source_ = source; }

 private:
  QObject* drag_source_ = nullptr;
};

}  // namespace krevona::app
