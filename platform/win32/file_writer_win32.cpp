// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 Krevona File Finder developers
// All-or-nothing saving: the new content goes to a temporary file beside the target,
// which then takes the target's place (a device or a pipe is written in place).
// ReplaceFileW keeps an existing file's attributes, security and creation time; a new
// name is put in place with MoveFileExW.
#include <windows.h>
// windows.h names ReplaceFile as a macro, which would rename our method of that name.
#undef ReplaceFile

#include <optional>
#include <string>

#include "platform/file_writer.h"
#include "platform/terminal.h"
#include "platform/win32/long_path.h"
#include "platform/win32/system_error.h"

namespace krevona {
namespace {

Status CreateFailed(const std::string& path, DWORD code) {
  return Status::Failure("Unable to create file \"" + path + "\": " + win32::SystemErrorText(code),
                         path);
}

Status WriteFailed() { return Status::Failure("Stream write error"); }

Status WriteAllBytes(HANDLE h, std::string_view bytes) {
  while (!bytes.empty()) {
    DWORD done = 0;
    const DWORD chunk = bytes.size() > (1u << 30) ? (1u << 30) : static_cast<DWORD>(bytes.size());
    if (!WriteFile(h, bytes.data(), chunk, &done, nullptr)) return WriteFailed();
    bytes.remove_prefix(done);
  }
  return Status::Success();
}

// The folder part of a path ("" for a name alone), '\\', '/' and ':' ending it.
std::wstring FolderOf(const std::wstring& path) {
  const std::size_t slash = path.find_last_of(L"\\/:");
  return slash == std::wstring::npos ? L"" : path.substr(0, slash + 1);
}

// The checks made before anything is written: an empty name, a missing folder, a
// folder or a read-only file as the target (Windows refuses to open such a file for
// writing; not every implementation of ReplaceFileW refuses to replace it, and a
// folder's content would be lost).
Status Check(const std::string& requested, const std::wstring& path) {
  if (path.empty()) return CreateFailed(requested, ERROR_PATH_NOT_FOUND);
  const DWORD attributes = GetFileAttributesW(path.c_str());
  if (attributes != INVALID_FILE_ATTRIBUTES) {
    if (attributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_READONLY)) {
      return CreateFailed(requested, ERROR_ACCESS_DENIED);
    }
    return Status::Success();
  }
  const std::wstring folder = FolderOf(path);
  if (folder.empty()) return Status::Success();
  const DWORD folder_attributes = GetFileAttributesW(folder.c_str());
  if (folder_attributes == INVALID_FILE_ATTRIBUTES) {
    // A missing folder is "path not found", as creating the file would say.
    const DWORD code = GetLastError();
    return CreateFailed(requested, code == ERROR_FILE_NOT_FOUND ? ERROR_PATH_NOT_FOUND : code);
  }
  if (!(folder_attributes & FILE_ATTRIBUTE_DIRECTORY)) {
    return CreateFailed(requested, ERROR_PATH_NOT_FOUND);
  }
  return Status::Success();
}

// A device or a pipe ("NUL", "\\\\.\\pipe\\x") is written in place; a file on disk is not
// touched here. nullopt when the path is no such thing.
std::optional<Status> WriteInPlace(const std::wstring& path, std::string_view bytes) {
  const HANDLE h = CreateFileW(path.c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                               nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (h == INVALID_HANDLE_VALUE) return std::nullopt;
  if (GetFileType(h) == FILE_TYPE_DISK) {
    CloseHandle(h);
    return std::nullopt;
  }
  Status written = WriteAllBytes(h, bytes);
  CloseHandle(h);
  return written;
}

class Win32FileWriter final : public FileWriter {
 public:
  Status CheckTarget(const std::string& requested) override {
    return Check(requested, win32::SystemPath(requested));
  }

  Status ReplaceFile(const std::string& requested, std::string_view bytes) override {
    const std::wstring path = win32::SystemPath(requested);
    if (Status checked = Check(requested, path); !checked.ok()) return checked;
    if (std::optional<Status> in_place = WriteInPlace(path, bytes)) return *in_place;
    const std::wstring folder = FolderOf(path);
    const std::wstring base = path.substr(folder.size());

    const std::wstring temp_prefix =
        folder + L"." + base + L".krevona-" + std::to_wstring(GetCurrentProcessId()) + L"-";
    std::wstring temp;
    HANDLE h = INVALID_HANDLE_VALUE;
    for (int attempt = 0; attempt < 100 && h == INVALID_HANDLE_VALUE; ++attempt) {
      temp = temp_prefix;
      temp += std::to_wstring(attempt);
      temp += L".tmp";
      h = CreateFileW(temp.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL,
                      nullptr);
      if (h == INVALID_HANDLE_VALUE && GetLastError() != ERROR_FILE_EXISTS &&
          GetLastError() != ERROR_ALREADY_EXISTS) {
        return CreateFailed(requested, GetLastError());
      }
    }
    if (h == INVALID_HANDLE_VALUE) return CreateFailed(requested, ERROR_FILE_EXISTS);

    Status written = WriteAllBytes(h, bytes);
    if (written.ok() && !FlushFileBuffers(h)) written = WriteFailed();
    if (!CloseHandle(h) && written.ok()) written = WriteFailed();
    // Ctrl-C or Ctrl-Break during the save (the command line's handler lets the process
    // go on): the save is abandoned and the target keeps its content.
    if (written.ok() && Interrupted()) written = Status::Failure("The save was interrupted");
    if (!written.ok()) {
      DeleteFileW(temp.c_str());
      return written;
    }
    // ReplaceFileW needs an existing target; it fails for a new name, and on some file
    // systems at all, and MoveFileExW then does the plain replacement.
    if (!::ReplaceFileW(path.c_str(), temp.c_str(), nullptr, REPLACEFILE_IGNORE_MERGE_ERRORS,
                        nullptr, nullptr) &&
        !MoveFileExW(temp.c_str(), path.c_str(),
                     MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
      const DWORD code = GetLastError();
      DeleteFileW(temp.c_str());
      return CreateFailed(requested, code);
    }
    return Status::Success();
  }
};

}  // namespace

FileWriter& SystemFileWriter() {
  static Win32FileWriter writer;
  return writer;
}

}  // namespace krevona
