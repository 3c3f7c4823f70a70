// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 Krevona File Finder developers
// Folder listing with FindFirstFileExW/FindNextFileW; files read with CreateFileW.
//
// Every folder is listed through its absolute "\\?\" path, so depth makes no path too
// long. The name, attributes, size and last-write time of an entry all come from the
// listing itself: a file costs no call of its own until its content is read. Only a
// symbolic link to a file is looked up, so that it shows the size and date of the file
// it leads to, as the link would on other systems.
#include <windows.h>

#include <algorithm>
#include <string>
#include <string_view>

#include "platform/file_system.h"
#include "platform/win32/long_path.h"
#include "platform/win32/system_error.h"
#include "platform/win32/wide_text.h"

namespace krevona {

namespace {

// The last-write time as the local date and time the Windows way: the offset from UTC
// in force now (FileTimeToLocalFileTime), not the one of the date itself.
LocalDateTime ToLocal(const FILETIME& utc) {
  FILETIME local{};
  SYSTEMTIME t{};
  if (!FileTimeToLocalFileTime(&utc, &local) || !FileTimeToSystemTime(&local, &t)) return {};
  return {t.wYear, t.wMonth, t.wDay, t.wHour, t.wMinute, t.wSecond};
}

int64_t SizeOf(DWORD high, DWORD low) {
  return static_cast<int64_t>((static_cast<uint64_t>(high) << 32) | low);
}

bool IsFolder(DWORD attributes) { return (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0; }

bool OutOfResources(DWORD code) {
  return code == ERROR_TOO_MANY_OPEN_FILES || code == ERROR_NOT_ENOUGH_MEMORY ||
         code == ERROR_OUTOFMEMORY || code == ERROR_NO_SYSTEM_RESOURCES;
}

// A folder at path that could not be opened for listing: running out of handles or
// memory is told apart from a folder that is missing, not a folder or not readable.
Status Failed(DWORD code, std::string_view path) {
  if (OutOfResources(code)) {
    return Status::ResourceExhausted(win32::SystemErrorText(code), std::string(path));
  }
  return Status::Failure(win32::SystemErrorText(code), std::string(path));
}

// Why the folder path (ending in '\') could not be opened, code being what the open
// said. The same reasons whatever the system says for a trailing '\' after a file name
// or a missing last name: not a folder, or no such folder.
DWORD WhyNotOpened(const std::wstring& folder, DWORD code) {
  const DWORD attributes = GetFileAttributesW(folder.substr(0, folder.size() - 1).c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES) {
    const DWORD missing = GetLastError();
    return missing == ERROR_FILE_NOT_FOUND ? ERROR_PATH_NOT_FOUND : missing;
  }
  return IsFolder(attributes) ? code : ERROR_DIRECTORY;
}

// The parent of a "\\?\" folder path ending in '\', or the path itself for a root
// ("\\?\C:\", "\\?\UNC\server\share\"), whose ".." is itself as on other systems.
std::wstring ParentPath(const std::wstring& path) {
  const std::size_t last = path.find_last_of(L'\\', path.size() - 2);
  if (last == std::wstring::npos) return path;
  std::wstring parent = path.substr(0, last + 1);
  const bool unc = parent.rfind(L"\\\\?\\UNC\\", 0) == 0;
  // A drive root is "\\?\X:\" (7 characters); a share root keeps two names after UNC.
  if (!unc && parent.size() < 7) return path;
  if (unc && std::count(parent.begin() + 8, parent.end(), L'\\') < 2) return path;
  return parent;
}

// A handle that follows links, for reading a folder's identity or a linked file's data.
HANDLE OpenForAttributes(const std::wstring& path) {
  return CreateFileW(path.c_str(), FILE_READ_ATTRIBUTES,
                     FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
                     FILE_FLAG_BACKUP_SEMANTICS, nullptr);
}

class SystemReader final : public FileReader {
 public:
  explicit SystemReader(HANDLE h) : h_(h) {}
  ~SystemReader() override { CloseHandle(h_); }
  std::ptrdiff_t Read(void* buf, std::size_t n) override {
    DWORD got = 0;
    const DWORD want = n > (1u << 30) ? (1u << 30) : static_cast<DWORD>(n);
    if (!ReadFile(h_, buf, want, &got, nullptr)) return -1;
    return static_cast<std::ptrdiff_t>(got);
  }
  int64_t Size() override {
    LARGE_INTEGER size{};
    return GetFileSizeEx(h_, &size) ? size.QuadPart : 0;
  }

 private:
  HANDLE h_;
};

class SystemFolder final : public Folder {
 public:
  // path: the folder's "\\?\" path ending in '\'.
  SystemFolder(std::wstring path, FolderId id) : path_(std::move(path)), id_(id) {
    const std::wstring pattern = path_ + L"*";
    find_ = FindFirstFileExW(pattern.c_str(), FindExInfoBasic, &data_, FindExSearchNameMatch,
                             nullptr, FIND_FIRST_EX_LARGE_FETCH);
    have_first_ = find_ != INVALID_HANDLE_VALUE;
    if (!have_first_) find_error_ = GetLastError();
  }
  ~SystemFolder() override {
    if (find_ != INVALID_HANDLE_VALUE) FindClose(find_);
  }
  SystemFolder(const SystemFolder&) = delete;
  SystemFolder& operator=(const SystemFolder&) = delete;

  bool Next(DirEntry& entry) override {
    if (find_ == INVALID_HANDLE_VALUE) return false;
    if (have_first_) {
      have_first_ = false;
    } else if (!FindNextFileW(find_, &data_)) {
      return false;
    }
    win32::AssignUtf8(name_, data_.cFileName);
    entry.name = name_;
    // The attribute alone decides: a junction or a link to a folder is a folder.
    entry.kind = IsFolder(data_.dwFileAttributes) ? EntryKind::kFolder : EntryKind::kFile;
    return true;
  }

  bool Stat(std::string_view name, FileInfo& info) override {
    if (name == name_) return FromListing(info);
    WIN32_FILE_ATTRIBUTE_DATA data{};
    if (!GetFileAttributesExW(Child(name).c_str(), GetFileExInfoStandard, &data)) return false;
    info.is_folder = IsFolder(data.dwFileAttributes);
    info.is_regular = !info.is_folder;
    info.size = info.is_folder ? 0 : SizeOf(data.nFileSizeHigh, data.nFileSizeLow);
    info.modified = ToLocal(data.ftLastWriteTime);
    return true;
  }

  Result<std::unique_ptr<Folder>> OpenSub(std::string_view name) override {
    // A "\\?\" path is taken as it is, so ".." is resolved here.
    if (name == "..") return Open(ParentPath(path_), name);
    return Open(Child(name) + L"\\", name);
  }

  Result<std::unique_ptr<FileReader>> OpenFile(std::string_view name) override {
    const HANDLE h =
        CreateFileW(Child(name).c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                    OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (h == INVALID_HANDLE_VALUE) return Failed(GetLastError(), name);
    return std::unique_ptr<FileReader>(std::make_unique<SystemReader>(h));
  }

  FolderId Id() const override { return id_; }

  // Opens a folder by its "\\?\" path ending in '\'; a failure, with shown_path as its
  // path, when it is no folder or cannot be read. Its identity is the volume serial
  // number and the file index of the folder the path leads to, links followed.
  static Result<std::unique_ptr<Folder>> Open(const std::wstring& path,
                                              std::string_view shown_path) {
    const HANDLE h = OpenForAttributes(path);
    if (h == INVALID_HANDLE_VALUE) {
      const DWORD code = WhyNotOpened(path, GetLastError());
      return Failed(code, shown_path);
    }
    BY_HANDLE_FILE_INFORMATION about{};
    const bool ok = GetFileInformationByHandle(h, &about);
    const DWORD code = ok ? ERROR_DIRECTORY : GetLastError();
    CloseHandle(h);
    if (!ok || !IsFolder(about.dwFileAttributes)) return Failed(code, shown_path);
    const FolderId id{about.dwVolumeSerialNumber,
                      (static_cast<uint64_t>(about.nFileIndexHigh) << 32) | about.nFileIndexLow};
    auto folder = std::make_unique<SystemFolder>(path, id);
    // An empty root folder lists nothing at all, not even "." and "..": that is an
    // empty listing. Any other failure means the folder cannot be listed.
    if (folder->find_ == INVALID_HANDLE_VALUE && folder->find_error_ != ERROR_FILE_NOT_FOUND &&
        folder->find_error_ != ERROR_NO_MORE_FILES) {
      return Failed(folder->find_error_, shown_path);
    }
    return std::unique_ptr<Folder>(std::move(folder));
  }

 private:
  std::wstring Child(std::string_view name) const {
    std::wstring p = path_;
    win32::AppendWide(p, name);
    return p;
  }

  bool FromListing(FileInfo& info) {
    info.is_folder = IsFolder(data_.dwFileAttributes);
    info.is_regular = !info.is_folder;
    info.size = info.is_folder ? 0 : SizeOf(data_.nFileSizeHigh, data_.nFileSizeLow);
    info.modified = ToLocal(data_.ftLastWriteTime);
    const bool reparse = (data_.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0;
    if (!reparse || info.is_folder) return true;
    // dwReserved0 holds the reparse tag. Other tags (cloud placeholders, deduplicated
    // files) are ordinary files whose listing data is right.
    if (data_.dwReserved0 == IO_REPARSE_TAG_AF_UNIX) {
      info.is_regular = false;
    } else if (data_.dwReserved0 == IO_REPARSE_TAG_SYMLINK) {
      FollowLink(info);
    }
    return true;
  }

  // A link to a file shows the file it leads to; a dangling link stays a non-regular
  // entry of size 0, which the content test does not open.
  void FollowLink(FileInfo& info) {
    const HANDLE h = OpenForAttributes(Child(name_));
    BY_HANDLE_FILE_INFORMATION about{};
    if (h == INVALID_HANDLE_VALUE || !GetFileInformationByHandle(h, &about)) {
      if (h != INVALID_HANDLE_VALUE) CloseHandle(h);
      info.is_regular = false;
      return;
    }
    CloseHandle(h);
    info.is_folder = IsFolder(about.dwFileAttributes);
    info.is_regular = !info.is_folder;
    info.size = SizeOf(about.nFileSizeHigh, about.nFileSizeLow);
    info.modified = ToLocal(about.ftLastWriteTime);
  }

  std::wstring path_;
  FolderId id_;
  HANDLE find_ = INVALID_HANDLE_VALUE;
  WIN32_FIND_DATAW data_{};
  bool have_first_ = false;
  DWORD find_error_ = 0;
  std::string name_;
};

class Win32FileSystem final : public FileSystem {
 public:
  Result<std::unique_ptr<Folder>> OpenFolder(const std::string& path) override {
    return SystemFolder::Open(win32::ExtendedFolderPath(path), path);
  }
};

}  // namespace

FileSystem& SystemFileSystem() {
  static Win32FileSystem fs;
  return fs;
}

// Every file is opened and read by itself here.
void AllowBatchedReads(bool allowed) { static_cast<void>(allowed); }

// Kernel handles are limited only by memory; this is the bound the search plans with.
HandleLimit OpenHandleLimit() { return {std::size_t{1} << 14, std::size_t{1} << 14}; }

Status CheckFolderOpens(const std::string& path) {
  auto fail = [&path](DWORD code) { return Status::Failure(win32::SystemErrorText(code), path); };
  const std::wstring folder = win32::ExtendedFolderPath(path);
  const HANDLE h = OpenForAttributes(folder);
  if (h == INVALID_HANDLE_VALUE) return fail(WhyNotOpened(folder, GetLastError()));
  BY_HANDLE_FILE_INFORMATION about{};
  const bool ok = GetFileInformationByHandle(h, &about);
  const DWORD code = GetLastError();
  CloseHandle(h);
  if (!ok) return fail(code);
  if (!IsFolder(about.dwFileAttributes)) return fail(ERROR_DIRECTORY);
  return Status::Success();
}

}  // namespace krevona
