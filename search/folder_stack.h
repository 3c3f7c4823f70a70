// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 Krevona File Finder developers
// The folders of a depth-first walk, from the start folder down to the one being listed.
//
// Depth costs heap, not handles or stack: at most max_open folders are held open at
// once. The start folder always stays open, and so do the deepest folders; before the
// handle of a shallower one is closed, the rest of its listing is read into memory.
// When the walk comes back to a closed folder it is opened again, through ".." of the
// subfolder being left, or else name by name from the start folder, and taken only
// when it is the very folder (device and inode) walked before. Every open is relative
// to an open folder, so no path handed to the system grows with the depth.
//
// A folder is entered at most once per walk, whichever link leads to it, so link
// loops, chains of links and links to the root all end.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "platform/file_system.h"

namespace krevona {

// Running out of handles or memory while opening or listing a folder; ends the run.
class FolderError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The error of a folder at path (the empty path is the root) that could not be opened.
FolderError UnableToOpenFolder(const std::string& path, const std::string& reason);

class FolderStack {
 public:
  static constexpr std::size_t kDefaultMaxOpen = 16;
  // The start folder, the folder being left and the one reopened.
  static constexpr std::size_t kLeastMaxOpen = 3;

  explicit FolderStack(FileSystem& fs, std::size_t max_open = kDefaultMaxOpen);

  // Sets the bound on open folder handles (at least kLeastMaxOpen) for later walks.
  void SetMaxOpen(std::size_t max_open);

  // Begins a walk at path (the empty path is the root). False when that folder cannot
  // be listed. Throws FolderError when out of handles or memory.
  bool Start(const std::string& path);

  // The next entry of the folder on top, or false at its end. The name stays valid
  // until the next call of Next, Enter or Leave.
  bool Next(DirEntry& entry);
  // The entries that Next will give next, up to n of them (fewer at the end of the
  // listing), without taking them. Their names stay valid until the next call of Peek,
  // Enter or Leave; those given by Next before this call are no longer valid.
  std::size_t Peek(std::size_t n, DirEntry* out);

  // The folder on top, open, for Stat and OpenFile of its entries.
  Folder& Top() { return *frames_.back().folder; }

  // Enters the subfolder `name` of the folder on top. False, and the top unchanged,
  // when it cannot be listed or was entered before in this walk. Throws FolderError.
  bool Enter(std::string_view name);

  // Leaves the folder on top; the one below it is on top again. Throws FolderError.
  void Leave();

  bool empty() const { return frames_.empty(); }
  // The path of the folder on top: the start path and the entry names joined by the path delimiter.
  const std::string& path() const { return path_; }

  // Ends the walk and closes every handle.
  void Clear();

  // Folder handles open now; never above the bound.
  std::size_t open_count() const { return open_; }

 private:
  struct Listed {
    std::string name;
    EntryKind kind;
  };
  struct Frame {
    std::unique_ptr<Folder> folder;  // null while closed
    FolderId id;
    std::string name;             // the entry that led here; empty for the start folder
    std::size_t path_length = 0;  // of path_ while this folder is on top
    bool buffered = false;        // the listing goes on from `rest` alone
    std::vector<Listed> rest;     // entries read ahead of the walk (Peek), or all that are
                                  // left once the handle is closed (buffered)
    std::size_t next = 0;         // the next entry of `rest`
  };
  // Makes room for one more handle; false when no handle can be closed.
  bool CloseOne();
  // Reads the rest of the frame's listing into memory and closes its handle.
  void Buffer(Frame& frame);
  // Opens frame k again after the folder above it was left.
  void Reopen(std::size_t k, std::unique_ptr<Folder> left);

  FileSystem& fs_;
  std::size_t max_open_;
  std::vector<Frame> frames_;
  std::unordered_set<FolderId, FolderIdHash> entered_;
  std::string path_;
  // Frames [1, first_open_) are closed, frames [first_open_, size) open; the start
  // folder, frame 0, is always open.
  std::size_t first_open_ = 1;
  std::size_t open_ = 0;
};

}  // namespace krevona
