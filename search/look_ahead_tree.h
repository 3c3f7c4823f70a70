// SPDX-License-Identifier: MIT
// The part of the folder tree that the parallel search has read ahead of its walk.
//
// A Node is one folder: once listed it holds every entry of the listing in the file
// system's order, with what the workers learned about each entry (its stat, the answer
// of its content test) and, for a subfolder, the Node of that subfolder. The walk that
// commits rows reads these nodes in its own order; the workers fill them in ahead of it.
//
// Entry fields are written by one worker and then published through the entry's atomic
// state (release), which the walk reads (acquire) before it touches them. Everything
// else of a node is guarded by the look-ahead's mutex.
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
  uint32_t name_offset = 0;
  uint32_t name_size = 0;
  EntryKind kind = EntryKind::kUnknown;
  // The name mask's answer from the listing: 0 none, 1 no, 2 yes, with the texts'
  // version it holds for. Written before the listing is published.
  uint8_t name_match = 0;
  uint32_t name_version = 0;
  std::atomic<StatState> stat{StatState::kNone};
  std::atomic<ScanState> scan{ScanState::kNone};
  FileInfo info;                // valid once stat is kDone
  std::shared_ptr<Node> child;  // a subfolder to walk (set before the listing is published)
  std::exception_ptr error;     // the content test's run-ending error (scan is kError)
};

enum class ListState : uint8_t { kUnlisted, kListed, kFailed, kLoop };

// A folder's entries. Shared, so a worker that still works on a folder the walk has
// passed keeps its entries alive.
struct Listing {
  std::string names;                 // every entry name, one after the other
  std::unique_ptr<Entry[]> entries;
  uint32_t count = 0;

  std::string_view NameOf(uint32_t i) const {
    return {names.data() + entries[i].name_offset, entries[i].name_size};
  }
};

struct Node : std::enable_shared_from_this<Node> {
  // The folder that lists this one, and this one's place in that listing. The root has
  // no parent; its name is the start folder's path.
  std::shared_ptr<Node> parent;
  uint32_t index_in_parent = 0;
  uint32_t depth = 0;
  std::string name;

  // Written under the look-ahead's mutex; read by the walk without it.
  std::atomic<ListState> state{ListState::kUnlisted};
  std::exception_ptr list_error;      // a run-ending error of the listing (out of memory)

  // Guarded by the look-ahead's mutex.
  FolderId id;
  std::shared_ptr<Listing> listing;   // published with state kListed
  std::shared_ptr<Folder> handle;     // kept open while work on the node remains
  int pending = 0;                    // queued units that need the handle
  uint32_t scan_cursor = 0;           // the first entry that may still be queued for a scan
  bool list_queued = false;
  bool scan_queued = false;
  bool released = false;              // the walk is done with it: drop late results
  std::size_t bytes = 0;              // what the listing costs, for the look-ahead bound
};

// True when (a, tail_a) comes before (b, tail_b) in the walk's order: depth first,
// pre-order, each listing in its own order. A tail of -1 is the folder itself (its
// listing); a tail i >= 0 is its entry i. Cost: the distance to the common ancestor.
bool WalkOrderBefore(const Node* a, int64_t tail_a, const Node* b, int64_t tail_b);

// The full path of entry i of node: the start folder, the folder names and the name.
std::string FullPath(const Node& node, std::string_view name);

// Drops the entries of node and of every node below it, which breaks the links between
// parents and children; returns how many entries and bytes went. Iterative, so a deep
// tree costs heap, not stack. Call with the look-ahead's mutex held.
struct Released {
  std::size_t entries = 0;
  std::size_t bytes = 0;
  int handles = 0;  // folder handles closed
};
Released ReleaseSubtree(Node& node);

}  // namespace krevona::ahead
