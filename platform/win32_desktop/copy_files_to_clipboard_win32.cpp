// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 Krevona File Finder developers
#include <windows.h>

#include <shlobj.h>

#include <cstring>

#include "platform/path_delimiter.h"
#include "platform/win32/long_path.h"
#include "platform/win32/system_error.h"
#include "platform/win32/wide_text.h"
#include "platform/win32_desktop/clipboard_win32.h"
#include "platform/win32_desktop/shell_services.h"

namespace krevona::win32 {

Result<std::vector<std::pair<UINT, GlobalBlock>>> FilesToCopyFormats(
    const std::string& folder, const std::vector<std::string>& names) {
  // A DROPFILES header, then the full paths, each with its NUL, and one NUL more.
  std::wstring paths;
  for (const std::string& name : names) {
    std::string path = folder;
    path += kPathDelimiter;
    path += name;
    if (GetFileAttributesW(SystemPath(path).c_str()) == INVALID_FILE_ATTRIBUTES) {
      const DWORD code = GetLastError();
      return Status::Failure("Unable to copy \"" + path + "\": " + SystemErrorText(code), path);
    }
    AppendWide(paths, path);
    paths += L'\0';
  }
  paths += L'\0';
  std::string drop(sizeof(DROPFILES) + paths.size() * sizeof(wchar_t), '\0');
  DROPFILES header{};
  header.pFiles = sizeof(DROPFILES);
  header.fWide = TRUE;
  std::memcpy(drop.data(), &header, sizeof header);
  std::memcpy(drop.data() + sizeof header, paths.data(), paths.size() * sizeof(wchar_t));

  // Explorer pastes (or takes a drop as) a copy, not a move, when the preferred effect
  // says so.
  const DWORD effect = DROPEFFECT_COPY;
  std::vector<std::pair<UINT, GlobalBlock>> formats;
  formats.emplace_back(CF_HDROP, MakeGlobalBlock(drop.data(), drop.size()));
  formats.emplace_back(PreferredDropEffectFormat(), MakeGlobalBlock(&effect, sizeof effect));
  return formats;
}

UINT PreferredDropEffectFormat() { return RegisterClipboardFormatW(CFSTR_PREFERREDDROPEFFECT); }

Status CopyFilesToClipboard(HWND owner, const std::string& folder,
                            const std::vector<std::string>& names) {
  if (folder.empty() || names.empty()) return {};
  Result<std::vector<std::pair<UINT, GlobalBlock>>> formats = FilesToCopyFormats(folder, names);
  if (!formats.ok()) return formats.status();
  return SetClipboard(owner, *formats, "the files");
}

}  // namespace krevona::win32
