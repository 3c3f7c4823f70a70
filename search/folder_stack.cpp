// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 Krevona File Finder developers
#include "search/folder_stack.h"

#include <algorithm>
#include <new>
#include <utility>

#include "platform/path_delimiter.h"

namespace krevona {

namespace {

std::string Shown(const std::string& path) { return path.empty() ? kPathDelimiterText : path; }

[[noreturn]] void ThrowOpenError(const std::string& path, const std::string& reason) {
  throw UnableToOpenFolder(path, reason);
}

[[noreturn]] void ThrowOutOfMemory(const std::string& path) {
  throw FolderError("Out of memory while listing folder \"" + Shown(path) + "\"");
}

}  // namespace

FolderError UnableToOpenFolder(const std::string& path, const std::string& reason) {
  FolderError error("Unable to open folder \"" + Shown(path) + "\": " + reason);
  return error;
}

FolderStack::FolderStack(FileSystem& fs, std::size_t max_open) : fs_(fs) { SetMaxOpen(max_open); }

void FolderStack::SetMaxOpen(std::size_t max_open) {
  max_open_ = std::max(max_open, kLeastMaxOpen);
}

void FolderStack::Clear() {
  frames_.clear();
  entered_.clear();
  path_.clear();
  first_open_ = 1;
  open_ = 0;
}

bool FolderStack::Start(const std::string& path) {
  Clear();
  Result<std::unique_ptr<Folder>> opened = fs_.OpenFolder(path);
  if (!opened.ok()) {
    if (opened.status().resource_exhausted()) ThrowOpenError(path, opened.message());
    return false;
  }
  std::unique_ptr<Folder> folder = std::move(opened).value();
  try {
    entered_.insert(folder->Id());
    Frame frame;
    frame.id = folder->Id();
    frame.path_length = path.size();
    frame.folder = std::move(folder);
    frames_.push_back(std::move(frame));
    path_ = path;
  } catch (const std::bad_alloc&) {
    ThrowOutOfMemory(path);
  }
  open_ = 1;
  return true;
}

bool FolderStack::Next(DirEntry& entry) {
  Frame& frame = frames_.back();
  if (frame.next < frame.rest.size()) {
    const Listed& listed = frame.rest[frame.next++];
    entry.name = listed.name;
    entry.kind = listed.kind;
    return true;
  }
  return !frame.buffered && frame.folder->Next(entry);
}

std::size_t FolderStack::Peek(std::size_t n, DirEntry* out) {
  Frame& frame = frames_.back();
  if (!frame.buffered) {
    // What Next took of the entries read ahead is dropped, so that they stay few.
    frame.rest.erase(frame.rest.begin(),
                     frame.rest.begin() + static_cast<std::ptrdiff_t>(frame.next));
    frame.next = 0;
    try {
      DirEntry entry;
      while (frame.rest.size() < n && frame.folder->Next(entry)) {
        frame.rest.push_back({std::string(entry.name), entry.kind});
      }
    } catch (const std::bad_alloc&) {
      ThrowOutOfMemory(path_);
    }
  }
  const std::size_t count = std::min(n, frame.rest.size() - frame.next);
  for (std::size_t k = 0; k < count; ++k) {
    const Listed& listed = frame.rest[frame.next + k];
    out[k] = {listed.name, listed.kind};
  }
  return count;
}

void FolderStack::Buffer(Frame& frame) {
  if (!frame.buffered) {
    try {
      DirEntry entry;
      while (frame.folder->Next(entry)) frame.rest.push_back({std::string(entry.name), entry.kind});
    } catch (const std::bad_alloc&) {
      ThrowOutOfMemory(path_.substr(0, frame.path_length));
    }
    frame.buffered = true;
  }
  frame.folder.reset();
  --open_;
}

bool FolderStack::CloseOne() {
  // Never the start folder (frame 0) nor the top, whose listing is being read.
  if (first_open_ + 1 >= frames_.size()) return false;
  Buffer(frames_[first_open_]);
  ++first_open_;
  return true;
}

bool FolderStack::Enter(std::string_view name) {
  while (open_ >= max_open_ && CloseOne()) {
  }
  Result<std::unique_ptr<Folder>> opened = frames_.back().folder->OpenSub(name);
  // Out of handles below the bound (a low limit, or other files held open): close
  // shallower folders one by one and try again; only when none is left is it an error.
  while (!opened.ok()) {
    if (!opened.status().resource_exhausted()) return false;
    if (!CloseOne()) ThrowOpenError(path_ + kPathDelimiter + std::string(name), opened.message());
    opened = frames_.back().folder->OpenSub(name);
  }
  std::unique_ptr<Folder> sub = std::move(opened).value();
  const FolderId id = sub->Id();
  try {
    if (!entered_.insert(id).second) return false;  // walked already in this run
    Frame frame;
    frame.id = id;
    frame.name.assign(name);
    frame.path_length = path_.size() + 1 + name.size();
    frame.folder = std::move(sub);
    frames_.push_back(std::move(frame));
    path_ += kPathDelimiter;
    path_.append(name);
  } catch (const std::bad_alloc&) {
    ThrowOutOfMemory(path_);
  }
  ++open_;
  return true;
}

void FolderStack::Leave() {
  std::unique_ptr<Folder> left = std::move(frames_.back().folder);
  frames_.pop_back();
  if (frames_.empty()) {
    left.reset();
    Clear();
    return;
  }
  const std::size_t k = frames_.size() - 1;
  path_.resize(frames_[k].path_length);
  if (k == 0 || k >= first_open_) {
    if (left) --open_;
    return;
  }
  Reopen(k, std::move(left));
  first_open_ = k;
}

void FolderStack::Reopen(std::size_t k, std::unique_ptr<Folder> left) {
  Frame& frame = frames_[k];
  if (left) {
    // The usual way back: the parent of the folder being left, unless a link led there.
    Result<std::unique_ptr<Folder>> up = left->OpenSub("..");
    if (up.ok() && (*up)->Id() == frame.id) {
      frame.folder = std::move(up).value();
      return;  // one handle closed (left), one opened
    }
    left.reset();
    --open_;
  }
  // Name by name from the start folder; the folders between are closed.
  Folder* base = frames_[0].folder.get();
  std::unique_ptr<Folder> at;
  for (std::size_t i = 1; i <= k; ++i) {
    Result<std::unique_ptr<Folder>> next = base->OpenSub(frames_[i].name);
    if (next.status().resource_exhausted()) {
      ThrowOpenError(path_.substr(0, frames_[i].path_length), next.message());
    }
    if (!next.ok() || (*next)->Id() != frames_[i].id) {
      // The tree changed under the walk: what is left of this folder is passed over,
      // as a folder that vanished would be.
      frame.rest.clear();
      frame.buffered = true;
      frame.next = 0;
      return;
    }
    at = std::move(next).value();
    base = at.get();
  }
  frame.folder = std::move(at);
  ++open_;
}

}  // namespace krevona
