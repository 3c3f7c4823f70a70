// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 Krevona File Finder developers
// What the form asks of the desktop: opening and revealing a file, files and text on
// the clipboard, the trash, and the folder context-menu entry. Each window supplies the
// desktop's own services (Qt and GIO on Linux, the shell on Windows); tests record.
//
// Paths are bytes as the result table holds them. Everything runs on the window's
// thread.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "base/status.h"

namespace krevona::form {

// What a move to the trash came to, when it did not fail.
enum class Trashed {
  kMoved,        // the file is in the trash
  kAlreadyGone,  // nothing was at the path (any more): nothing left to trash or keep
};

class DesktopServices {
 public:
  virtual ~DesktopServices() = default;
  // Opens the file with the application associated with its type; whatever goes wrong
  // is the desktop's to show.
  virtual void OpenWithShell(const std::string& path) = 0;
  // Shows the file selected in the file manager (or opens its folder).
  virtual void RevealInExplorer(const std::string& path) = 0;
  // Puts folder/names[i] on the clipboard as files. Nothing when either is empty; a
  // failure carries the system's reason and leaves the clipboard alone.
  virtual Status CopyFilesToClipboard(const std::string& folder,
                                      const std::vector<std::string>& names) = 0;
  // Drags folder/names[i] out of the window as files, to be copied where they are
  // dropped, and returns when the drag is over. The files are the ones the clipboard
  // would get, and a failure is the same. A window that cannot drag files does nothing.
  virtual Status DragFilesOut(const std::string& /*folder*/,
                              const std::vector<std::string>& /*names*/) {
    return Status::Success();
  }
  // Moves the file to the trash without a question; on failure the file stays and the
  // failure carries the system's reason.
  virtual Result<Trashed> DeleteToRecycleBin(const std::string& path) = 0;
  // Replaces the clipboard's content with the text, also when it is empty.
  virtual void CopyTextToClipboard(std::string_view text) = 0;
  // Writes the folder context-menu entry that starts this program on a folder, and
  // tells the desktop. A failure names what could not be written and why.
  virtual Status RegisterFolderVerb() = 0;
};

}  // namespace krevona::form
