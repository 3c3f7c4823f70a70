// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 Krevona File Finder developers
#include <windows.h>

#include <shellapi.h>

#include "platform/win32/system_error.h"
#include "platform/win32/wide_text.h"
#include "platform/win32_desktop/shell_services.h"

namespace krevona::win32 {

namespace {
// The shell wants a full path: a relative one is taken from whatever the current folder
// is then, and the recycle bin may refuse it.
std::wstring FullPath(const std::wstring& path) {
  const DWORD size = GetFullPathNameW(path.c_str(), 0, nullptr, nullptr);
  if (size == 0) return path;
  std::wstring full(size, L'\0');
  const DWORD written = GetFullPathNameW(path.c_str(), size, full.data(), nullptr);
  if (written == 0 || written >= size) return path;
  full.resize(written);
  return full;
}
}  // namespace

Status DeleteToRecycleBin(const std::string& path) {
  // pFrom is a list of paths, each ending in a NUL, closed by one NUL more.
  std::wstring from = FullPath(WideFromUtf8(path));
  from += L'\0';
  from += L'\0';
  SHFILEOPSTRUCTW operation{};
  operation.wFunc = FO_DELETE;
  operation.pFrom = from.c_str();
  operation.fFlags = FOF_ALLOWUNDO | FOF_NOCONFIRMATION;
  const int code = SHFileOperationW(&operation);
  if (code != 0) {
    // Mostly Win32 codes; the shell's own ones (0x71 and up) have no text of their own.
    return Status::Failure(
        "Unable to move \"" + path + "\" to the recycle bin: " + SystemErrorText(code), path);
  }
  if (operation.fAnyOperationsAborted) {
    return Status::Failure("Moving \"" + path + "\" to the recycle bin was cancelled", path);
  }
  return {};
}

}  // namespace krevona::win32
