// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 Krevona File Finder developers
// The six things the finder asks of the desktop shell: a file type's icon, opening a
// file, showing a file in the file manager, files on the clipboard, the trash, and telling
// the desktop that the folder context-menu entries changed.
//
// Paths are byte strings as the file system holds them (on Linux they need not be valid
// UTF-8). Each operation lives in its own file per platform, so a Windows build swaps
// those files and keeps this interface. Everything here runs on the GUI thread, with a
// QGuiApplication (a QApplication for the icon fallback) alive.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include <QIcon>

#include "base/status.h"

namespace krevona {

// The small icon of the file type with this key (a lower-cased extension with its dot,
// or empty), looked up by the key alone: the disk is never touched. Never null: a key
// the desktop knows nothing about gets a generic file icon.
QIcon FileTypeIcon(std::string_view key);

// Opens the file with the application the desktop associates with its type. Whatever
// goes wrong is the desktop's to show; nothing is reported here.
void OpenWithShell(const std::string& path);

// Shows the file selected in the user's file manager, or, where no file manager offers
// that, opens its folder. Returns at once; `done` (if given) runs on the GUI thread
// once the request was handed over or the fallback was taken.
void RevealInExplorer(const std::string& path, std::function<void()> done = {});

// Puts the files folder/names[i] on the clipboard as files that file managers can
// paste. Does nothing when folder or names is empty. Every file must exist; otherwise
// the clipboard is left alone and the status carries the system's reason.
Status CopyFilesToClipboard(const std::string& folder, const std::vector<std::string>& names);

// What a move to the trash came to, when it did not fail.
enum class Trashed {
  kMoved,        // the file is in the trash
  kAlreadyGone,  // nothing was at the path (any more): nothing left to trash or keep
};

// Moves the file to the desktop's trash, without a question. On failure (the trash
// refused) the file stays where it is and the failure carries the system's reason.
Result<Trashed> DeleteToRecycleBin(const std::string& path);

// Tells the desktop that context-menu entries and associations changed, so file
// managers pick up the folder entry without a restart. Tools that are missing are
// skipped; nothing is reported.
void NotifyAssocChanged();

}  // namespace krevona
