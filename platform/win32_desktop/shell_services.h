// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 Krevona File Finder developers
// What the Windows window asks of the shell: a file type's icon, opening a file,
// showing a file selected in Explorer, files and text on the clipboard, files dragged
// out, the recycle bin, and the folder verb in Explorer's context menu.
//
// Each service is one small wrapper in a file of its own. Paths and texts are UTF-8
// (the program's own form, platform/win32/wide_text.h) and become UTF-16 here. The
// services run on the GUI thread, which has initialised OLE (OleInitialize); those that
// put data on the clipboard take the window that owns it.
#pragma once

#include <windows.h>

#include <commctrl.h>
#include <objidl.h>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "base/status.h"

namespace krevona::win32 {

// The index, in the system image lists, of the icon of files with this key (a
// lower-cased extension with its dot, or empty for names without one). The shell
// answers from the key alone and never touches the disk. -1 when it has no icon.
int FileTypeIconIndex(std::string_view key);

// The system image list whose icons are nearest to `pixels` wide (16, 32 or 48, as the
// system has them): owned by the shell, never destroyed by the caller. Null when the
// shell has none.
HIMAGELIST SystemImageList(int pixels);

// Opens the file with the application associated with its type (the default verb).
// Whatever goes wrong is the shell's to show; nothing is reported.
void OpenWithShell(const std::string& path);

// Opens an Explorer window on the file's folder with the file selected. Where the
// shell cannot select items (the path does not parse), Explorer is started with
// "/select," and the path. Nothing is reported.
void RevealInExplorer(const std::string& path);

// Puts the files folder\names[i] on the clipboard as files to paste (CF_HDROP, with the
// preferred drop effect "copy"). Does nothing when folder or names is empty. Every file
// must exist; otherwise the clipboard is left alone and the status carries the system's
// reason and the first missing path.
Status CopyFilesToClipboard(HWND owner, const std::string& folder,
                            const std::vector<std::string>& names);

// Releases the reference a COM object was handed over with.
struct ComRelease {
  void operator()(IUnknown* object) const { object->Release(); }
};
using DataObject = std::unique_ptr<IDataObject, ComRelease>;

// The data a drag of the files folder\names[i] offers: the formats CopyFilesToClipboard
// puts on the clipboard (CF_HDROP, the preferred drop effect "copy"), each handed out as
// a copy in global memory. A drop target may store formats of its own in it. Every file
// must exist; otherwise the status is the one CopyFilesToClipboard would give.
Result<DataObject> FilesDataObject(const std::string& folder,
                                   const std::vector<std::string>& names);

// Drags the files folder\names[i] from where the left button is held down, offering
// only to copy them, and returns when they are dropped or the drag is cancelled (Escape).
// Does nothing when folder or names is empty. A missing file fails as FilesDataObject.
Status DragFilesOut(const std::string& folder, const std::vector<std::string>& names);

// Replaces the clipboard's content with the text (CF_UNICODETEXT), also when it is empty.
Status CopyTextToClipboard(HWND owner, std::string_view text);

// Moves the file to the recycle bin without a question; the shell's own progress and
// error windows stay on. The status says whether the shell reports success.
Status DeleteToRecycleBin(const std::string& path);

// The key of the folder verb below HKEY_CURRENT_USER: Windows merges it into
// HKEY_CLASSES_ROOT\Directory\shell, and no administrator is needed to write it.
inline constexpr const wchar_t* kFolderVerbKey =
    L"Software\\Classes\\Directory\\shell\\KrevonaFileFinder";

// The command the verb runs: the program in double quotes, a blank, "%1" in double quotes.
std::wstring FolderVerbCommand(std::wstring_view program);

// Writes the verb "Krevona File Finder" for folders, running `program` with the folder
// as its argument, then tells the shell (NotifyAssocChanged). A key that cannot be
// opened or created is skipped without a word; a value that cannot be written ends the
// registration with `Failed to set data for value ""`, and the shell is not told.
Status RegisterFolderVerb(std::wstring_view program);

// The full path of the running program, however long.
std::wstring ProgramPath();

// Tells the shell that associations changed, so Explorer shows the verb at once.
void NotifyAssocChanged();

}  // namespace krevona::win32
