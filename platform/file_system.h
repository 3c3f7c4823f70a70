// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 Krevona File Finder developers
// The folder listing and file access the search engine needs, as small interfaces.
//
// Paths and names are byte strings. A Folder is one open listing; files and subfolders
// are opened relative to it, so the engine never rebuilds long paths for system calls.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "base/local_date_time.h"
#include "base/status.h"

namespace krevona {

// What a listing entry is, as far as the walk cares.
enum class EntryKind : unsigned char {
  kFolder,   // a folder (not a link)
  kFile,     // a regular file (not a link)
  kLink,     // a symbolic link: Stat tells where it leads
  kOther,    // FIFO, socket, device
  kUnknown,  // the listing did not say: Stat tells
};

struct DirEntry {
  std::string_view name;  // valid until the next call of Next
  EntryKind kind = EntryKind::kUnknown;
};

// Identity of a folder: a walk enters each one once, whichever link leads to it.
struct FolderId {
  uint64_t device = 0;
  uint64_t inode = 0;
  bool operator==(const FolderId&) const = default;
};

// For the sets of folders a walk has entered; the multiply spreads the inode's low bits.
struct FolderIdHash {
  std::size_t operator()(const FolderId& id) const {
    return std::hash<uint64_t>()(id.inode * 0x9E3779B97F4A7C15ull ^ id.device);
  }
};

struct FileInfo {
  bool is_folder = false;   // after following links
  bool is_regular = false;  // a regular file (after following links)
  int64_t size = 0;
  LocalDateTime modified;  // local time of the last modification
};

// Reads one file from its start; the content scan's only way to the bytes.
class FileReader {
 public:
  virtual ~FileReader() = default;
  // Reads up to n bytes at the current position: the count, 0 at the end, -1 on error.
  virtual std::ptrdiff_t Read(void* buf, std::size_t n) = 0;
  // The file's current size (taken afresh each call, so a growing file is followed).
  virtual int64_t Size() = 0;
  // As Read, but gives kNotCached at once when the bytes are not in memory and would
  // have to come from the disk; then nothing was read. Where the system cannot tell,
  // this is Read.
  virtual std::ptrdiff_t ReadCached(void* buf, std::size_t n) { return Read(buf, n); }
  // Moves the position n bytes on without handing them out; false on a read error.
  virtual bool Skip(int64_t n) {
    unsigned char scrap[4096];
    while (n > 0) {
      const std::ptrdiff_t got =
          Read(scrap, static_cast<std::size_t>(std::min<int64_t>(n, sizeof scrap)));
      if (got <= 0) return false;
      n -= got;
    }
    return true;
  }
};

// ReadCached's answer for bytes that are still on the disk.
inline constexpr std::ptrdiff_t kNotCached = -2;
// A first block that a batch did not read: the caller opens and reads the file itself.
inline constexpr std::ptrdiff_t kNotRead = -3;

// One file of a batch whose first blocks are read together (Folder::ReadFirstBlocks).
struct FirstBlock {
  std::string_view name;         // the entry
  unsigned char* buf = nullptr;  // room for `capacity` bytes
  std::size_t capacity = 0;
  // The answers: the open's failure, as OpenFile gives it; else the count a first Read of
  // `capacity` bytes gave (0 for an empty file), or kNotRead.
  Status open_status;
  std::ptrdiff_t got = kNotRead;
};

class Folder {
 public:
  virtual ~Folder() = default;
  // The next entry in the file system's order, or false at the end.
  virtual bool Next(DirEntry& entry) = 0;
  // Stat of an entry, following links; a dangling link is described as itself.
  // False when the entry vanished.
  virtual bool Stat(std::string_view name, FileInfo& info) = 0;
  // Stat of several entries, each as Stat gives it (found[k] false where entry k vanished),
  // in few system calls where the system can.
  virtual void StatMany(const std::string_view* names, std::size_t count, FileInfo* infos,
                        bool* found) {
    for (std::size_t k = 0; k < count; ++k) found[k] = Stat(names[k], infos[k]);
  }
  // Opens a subfolder for listing; the name ".." opens the folder's parent. A folder
  // that cannot be listed (missing, not a folder, not readable) is a failure with the
  // system's reason and the name as its path; running out of handles or memory is one
  // that is resource_exhausted.
  virtual Result<std::unique_ptr<Folder>> OpenSub(std::string_view name) = 0;
  // Opens a file for reading; on failure the message is the system's reason and the path
  // the name, and running out of handles or memory is resource_exhausted.
  virtual Result<std::unique_ptr<FileReader>> OpenFile(std::string_view name) = 0;
  virtual FolderId Id() const = 0;

  // Whether ReadFirstBlocks reads a batch of files in fewer system calls than opening
  // and reading them one by one, on a file system whose read comes back short only at
  // the end of a file (a local one), so that a short first block is the whole file.
  virtual bool BatchesFirstBlocks() { return false; }
  // Opens each file, reads its first block and closes it again, in few system calls.
  // With only_cached, a block that is not in memory is left to the caller (kNotRead), as
  // is every block where the system cannot batch. The answers come in each entry.
  virtual void ReadFirstBlocks(FirstBlock* files, std::size_t count, bool only_cached) {
    static_cast<void>(only_cached);
    for (std::size_t k = 0; k < count; ++k) {
      files[k].open_status = Status::Success();
      files[k].got = kNotRead;
    }
  }
};

class FileSystem {
 public:
  virtual ~FileSystem() = default;
  // Opens a folder by path; the empty path is the root. Fails as OpenSub does, with
  // the path as given.
  virtual Result<std::unique_ptr<Folder>> OpenFolder(const std::string& path) = 0;
};

// The operating system's file system.
FileSystem& SystemFileSystem();

// Whether the system file system's folders may batch their first blocks (on by default,
// where the system can); off, every file is opened and read by itself. For tests of
// both ways on one machine.
void AllowBatchedReads(bool allowed);

// How many files and folders the process may hold open at once (its soft limit; capped
// at 1 << 20 where the system sets none), and how many of those are free now.
struct HandleLimit {
  std::size_t limit = 0;
  std::size_t free = 0;
};
HandleLimit OpenHandleLimit();

// Whether the folder at path can be opened for listing; the empty path is the root. A
// failure's message is the system's reason ("No such file or directory").
Status CheckFolderOpens(const std::string& path);

}  // namespace krevona
