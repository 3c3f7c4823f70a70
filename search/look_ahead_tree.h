// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 Krevona File Finder developers
// The part of the folder tree that the parallel search has read ahead of its walk.
//
// A Node is one folder: once listed it holds every entry of the listing in the file
// system's order, with what the workers learned about each entry (its stat, the answer
// of its content test) and, for a subfolder, the Node of that subfolder. The walk that
// commits rows reads these nodes in its own order; the workers fill them in ahead of it.
//
// Who owns what. There are three ways a field is shared, and each field below says which:
// - "constant": written by the worker that lists the node (or its parent) before the
//   node or listing is handed on, through the look-ahead's mutex or a release store;
//   never written again.
// - "atomic": read without the mutex (by the walk, or by a worker that has not claimed
//   the entry); the value written before a release store is seen after an acquire load.
// - "mutex": read and written only with the look-ahead's mutex held.
#pragma once

#include <atomic>
#include <cstdint>
#include <exception>
#include <memory>
#include <string>
#include <string_view>

#include "platform/file_system.h"

namespace krevona::ahead {

enum class StatState : uint8_t { kNone, kClaimed, kDone, kVanished };
enum class ScanState : uint8_t { kNone, kQueued, kClaimed, kMatch, kNoMatch, kError };

struct Node;

struct Entry {
  // Constant.
  uint32_t name_offset = 0;
  uint32_t name_size = 0;
  EntryKind kind = EntryKind::kUnknown;
  // The name mask's answer from the listing: 0 none, 1 no, 2 yes, with the texts'
  // version it holds for.
  uint8_t name_match = 0;
  uint32_t name_version = 0;
  std::shared_ptr<Node> child;  // a subfolder to walk; moved out only by ReleaseSubtree

  // Atomic: each is claimed by one thread (kClaimed; or the listing worker before it
  // hands the listing on), which then writes the field that goes with it and publishes
  // the outcome with a release store.
  std::atomic<StatState> stat{StatState::kNone};
  std::atomic<ScanState> scan{ScanState::kNone};
  FileInfo info;             // written by the stat's claimant; read once stat is kDone
  std::exception_ptr error;  // written by the scan's claimant; read once scan is kError
  // Written by the scan's claimant; read once scan is kMatch: the size a scan made before
  // the file's stat found, or -1.
  int64_t size_seen = -1;
};

enum class ListState : uint8_t { kUnlisted, kListed, kFailed, kLoop };

// The count of folder handles kept open between units, against the look-ahead's bound.
// Mutex, as is every KeptHandle that counts here.
class KeptHandles {
 public:
  // The handles kept now.
  int count() const { return count_; }

 private:
  friend class KeptHandle;
  int count_ = 0;
};

// A folder handle kept open for later units on its node, counted while it is held.
// Units that use it hold their own reference, so closing it here does not close it
// under them. Kept, reset and destroyed with the mutex held (ReleaseSubtree resets every
// handle of the tree before a node can go).
class KeptHandle {
 public:
  KeptHandle() = default;
  KeptHandle(const KeptHandle&) = delete;
  KeptHandle& operator=(const KeptHandle&) = delete;
  ~KeptHandle() { Reset(); }

  // Keeps folder, counted in kept.
  void Keep(std::shared_ptr<Folder> folder, KeptHandles& kept) {
    Reset();
    folder_ = std::move(folder);
    kept_ = &kept;
    ++kept.count_;
  }
  // Lets go of the handle, if one is kept.
  void Reset() {
    if (!folder_) return;
    folder_.reset();
    --kept_->count_;
    kept_ = nullptr;
  }
  // The handle, or null.
  const std::shared_ptr<Folder>& get() const { return folder_; }
  explicit operator bool() const { return folder_ != nullptr; }

 private:
  std::shared_ptr<Folder> folder_;
  KeptHandles* kept_ = nullptr;
};

// A folder's entries. Shared, so a worker that still works on a folder the walk has
// passed keeps its entries alive.
struct Listing {
  std::string names;  // every entry name, one after the other
  std::unique_ptr<Entry[]> entries;
  uint32_t count = 0;

  std::string_view NameOf(uint32_t i) const {
    return {names.data() + entries[i].name_offset, entries[i].name_size};
  }
};

struct Node : std::enable_shared_from_this<Node> {
  Node() = default;
  Node(const Node&) = delete;
  Node& operator=(const Node&) = delete;
  // Lets go of the chain of parents in a loop, not one destructor inside the other (see
  // the .cpp).
  ~Node();

  // Constant, from the parent's listing. The root has no parent; its name is the start
  // folder's path.
  std::shared_ptr<Node> parent;
  uint32_t index_in_parent = 0;
  uint32_t depth = 0;
  std::string name;

  // Written by the one worker that lists the node, before it stores `state`; read only
  // after that (the walk loads state, other workers see it through the mutex).
  FolderId id;
  std::exception_ptr list_error;  // a run-ending error of the listing (out of memory)

  // Atomic: stored under the mutex, loaded by the walk without it.
  std::atomic<ListState> state{ListState::kUnlisted};

  // Set under the mutex before state becomes kListed; the walk reads it without the
  // mutex, which is safe because only the walk's own Release resets it.
  std::shared_ptr<Listing> listing;

  // Mutex.
  KeptHandle handle;         // kept open while work on the node remains
  int pending = 0;           // queued units that need the handle
  uint32_t scan_cursor = 0;  // the first entry that may still be queued for a scan
  bool list_queued = false;
  bool scan_queued = false;
  bool released = false;                  // the walk is done with it: drop late results
  std::size_t bytes = 0;                  // what the listing costs, for the look-ahead bound
  std::shared_ptr<Node> next_to_release;  // ReleaseSubtree's list of the nodes it has yet
                                          // to drop
};

// True when (a, tail_a) comes before (b, tail_b) in the walk's order: depth first,
// pre-order, each listing in its own order. A tail of -1 is the folder itself (its
// listing); a tail i >= 0 is its entry i. Cost: the distance to the common ancestor.
bool WalkOrderBefore(const Node* a, int64_t tail_a, const Node* b, int64_t tail_b);

// The full path of entry i of node: the start folder, the folder names and the name.
std::string FullPath(const Node& node, std::string_view name);

// Drops the entries and kept handles of top and of every node below it, which breaks
// the links between parents and children; returns how many entries and bytes went.
// Iterative, so a deep tree costs heap, not stack, and it allocates nothing, so it also
// works where memory ran out (a run that ends that way drops its tree this way). Call
// with the look-ahead's mutex held.
struct Released {
  std::size_t entries = 0;
  std::size_t bytes = 0;
};
Released ReleaseSubtree(Node& top);

}  // namespace krevona::ahead
