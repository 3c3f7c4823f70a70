// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 Krevona File Finder developers
// The look-ahead's units of work, run by its worker threads: list a folder (and stat
// what the walk will want), stat entries the walk asked for, run a content test.
#include <algorithm>
#include <vector>

#include "search/file_filter.h"
#include "search/folder_stack.h"
#include "search/look_ahead.h"

namespace krevona {

using ahead::Entry;
using ahead::Listing;
using ahead::ListState;
using ahead::Node;
using ahead::ScanState;
using ahead::StatState;

namespace {

// What one entry costs beyond its name, for the bound on bytes held ahead.
constexpr std::size_t kEntryCost = sizeof(Entry) + 16;
constexpr std::size_t kNodeCost = sizeof(Node) + 32;

std::shared_ptr<Folder> Shared(std::unique_ptr<Folder> folder) { return {std::move(folder)}; }

// The run-ending error of a folder that could not be opened for want of handles or memory.
FolderError OutOfResources(const Node& node, const Status& failure) {
  return UnableToOpenFolder(node.parent ? FullPath(*node.parent, node.name) : node.name,
                            failure.message());
}

// The handle an open of node gave; null when the folder cannot be listed. Throws the
// run-ending error when out of handles or memory.
std::shared_ptr<Folder> Opened(const Node& node, Result<std::unique_ptr<Folder>> opened) {
  if (opened.ok()) return Shared(std::move(opened).value());
  if (opened.status().resource_exhausted()) throw OutOfResources(node, opened.status());
  return nullptr;
}

// Whether node is a link back to one of its ancestors: the same folder, met again.
bool IsLinkToAncestor(const Node& node) {
  for (const Node* a = node.parent.get(); a; a = a->parent.get()) {
    if (a->id == node.id) return true;
  }
  return false;
}

// Lets go of the kept handles of node and its ancestors below the root.
void DropHandlesUpFrom(Node* node) {
  for (Node* n = node; n && n->parent; n = n->parent.get()) n->handle.Reset();
}

}  // namespace

std::optional<bool> LookAhead::NameMatches(Worker& me, std::string_view name) {
  TextsCriteria texts(*me.texts);
  return me.filter.TryNameMatches(texts, name);
}

bool LookAhead::NoteNameMatch(Worker& me, Entry& e, std::string_view name) {
  const std::optional<bool> matches = NameMatches(me, name);
  if (matches) {
    // The walk takes this answer while its texts are still these.
    e.name_match = *matches ? 2 : 1;
    e.name_version = me.texts->version;
  }
  return matches.value_or(false);
}

bool LookAhead::WantsScan(Worker& me, std::string_view name, const FileInfo& info) {
  if (!me.content || !info.is_regular) return false;
  TextsCriteria texts(*me.texts);
  return me.filter.TryPassesBeforeContent(texts, name, info.size).value_or(false);
}

bool LookAhead::ScansBeforeStat(Worker& me, const Entry& e) const {
  return scans_unstatted_ && e.kind == EntryKind::kFile && me.texts->min_size.empty() &&
         me.texts->max_size.empty();
}

bool LookAhead::WantsScanNow(Worker& me, const Entry& e, std::string_view name) const {
  if (e.scan.load() != ScanState::kNone) return false;
  if (e.stat.load(std::memory_order_acquire) == StatState::kDone) {
    return !e.info.is_folder && WantsScan(me, name, e.info);
  }
  return ScansBeforeStat(me, e) && WantsUnstattedScan(me, name);
}

bool LookAhead::WantsUnstattedScan(Worker& me, std::string_view name) {
  if (!me.content || !NameMatches(me, name).value_or(false)) return false;
  TextsCriteria texts(*me.texts);
  return me.filter.TryPassesBeforeContent(texts, name, 0).value_or(false);
}

void LookAhead::StatEntries(Listing& listing, const uint32_t* which, std::size_t n,
                            Folder* handle) {
  std::string_view names[kStatBatch];
  FileInfo infos[kStatBatch];
  bool found[kStatBatch] = {};
  for (std::size_t k = 0; k < n; ++k) names[k] = listing.NameOf(which[k]);
  if (handle) handle->StatMany(names, n, infos, found);
  for (std::size_t k = 0; k < n; ++k) {
    Entry& e = listing.entries[which[k]];
    if (found[k]) e.info = infos[k];
    e.stat.store(found[k] ? StatState::kDone : StatState::kVanished, std::memory_order_release);
  }
}

void LookAhead::StatEntry(Listing& listing, uint32_t i, Folder* handle) {
  Entry& e = listing.entries[i];
  const bool ok = handle && handle->Stat(listing.NameOf(i), e.info);
  e.stat.store(ok ? StatState::kDone : StatState::kVanished, std::memory_order_release);
}

std::shared_ptr<Folder> LookAhead::HandleFor(Node& node) {
  Result<std::shared_ptr<Folder>> handle = Reopen(node);
  if (handle.status().resource_exhausted()) {
    // The handles kept for later units are the ones this worker can free: drop them
    // (those in use stay open until their units end) and try once more.
    {
      std::lock_guard lock(mu_);
      DropKeptHandlesLocked();
    }
    handle = Reopen(node);
    if (handle.status().resource_exhausted()) throw OutOfResources(node, handle.status());
  }
  return handle.ok() ? std::move(handle).value() : nullptr;
}

std::optional<std::shared_ptr<Folder>> LookAhead::UnitHandle(const Unit& unit, int units) {
  if (unit.handle) return unit.handle;
  try {
    return HandleFor(*unit.node);
  } catch (...) {
    std::lock_guard lock(mu_);
    FailLocked(std::current_exception());
    DoneWithLocked(*unit.node, units);
    return std::nullopt;
  }
}

void LookAhead::DropKeptHandlesLocked() {
  // A kept handle belongs to a folder with queued work, or to the parent of a folder
  // queued for listing. The root's handle is what every reopen starts from; it stays.
  for (const Unit& unit : work_) DropHandlesUpFrom(unit.node.get());
  for (const Unit& unit : lists_) DropHandlesUpFrom(unit.node->parent.get());
}

Result<std::shared_ptr<Folder>> LookAhead::Reopen(Node& node) {
  std::vector<std::string> names;  // from the open ancestor down to node
  std::shared_ptr<Folder> base;
  {
    std::lock_guard lock(mu_);
    for (Node* n = &node; n; n = n->parent.get()) {
      if (n->handle) {
        base = n->handle.get();
        break;
      }
      names.push_back(n->name);
    }
  }
  if (!base || names.empty()) return base;
  // A folder reopened by a relative path of one name at a time, so a path of any length
  // works; each step holds at most two handles.
  for (std::size_t k = names.size(); k > 0; --k) {
    Result<std::unique_ptr<Folder>> sub = base->OpenSub(names[k - 1]);
    if (!sub.ok()) return sub.status();
    base = Shared(std::move(sub).value());
  }
  std::lock_guard lock(mu_);
  if (!node.handle && !node.released && node.pending > 0 &&
      kept_.count() < limits_.max_open_folders) {
    node.handle.Keep(base, kept_);
  }
  return base;
}

void LookAhead::List(const Unit& unit, Worker& me) {
  Node& node = *unit.node;
  ListState state = ListState::kFailed;
  std::shared_ptr<Folder> handle;
  auto listing = std::make_shared<Listing>();
  std::vector<std::shared_ptr<Node>>& children = me.children;
  std::vector<uint32_t>& scans = me.scans;
  // The subfolders not handed on (a folder the walk has passed) go when the unit ends,
  // after the lock, as they did when the vector was the unit's own.
  struct LetGoOfChildren {
    std::vector<std::shared_ptr<Node>>& children;
    ~LetGoOfChildren() { children.clear(); }
  } let_go{children};
  scans.clear();
  try {
    handle = OpenToList(unit);
    if (handle) {
      node.id = handle->Id();
      state = IsLinkToAncestor(node) ? ListState::kLoop : ListState::kListed;
    }
    if (state == ListState::kListed) {
      ReadEntries(node, *handle, me, *listing);
      SortOutEntries(unit, me, *listing, handle.get());
    }
  } catch (...) {
    node.list_error = std::current_exception();
    state = ListState::kFailed;
  }

  {
    std::lock_guard lock(mu_);
    if (node.parent) DoneWithLocked(*node.parent);
    if (node.released) return;
    if (state == ListState::kListed) {
      node.bytes =
          listing->names.capacity() + listing->count * kEntryCost + children.size() * kNodeCost;
      node.listing = std::move(listing);
      entries_ahead_ += node.listing->count;
      bytes_ahead_ += node.bytes;
      for (std::shared_ptr<Node>& child : children) {
        child->list_queued = true;
        ++node.pending;
        lists_.insert(Unit{std::move(child), -1, UnitKind::kList, nullptr, nullptr});
      }
      for (uint64_t from = kStatChunk; from < node.listing->count; from += kStatChunk) {
        Unit stats{unit.node, static_cast<int64_t>(from), UnitKind::kPrepare, nullptr, nullptr};
        stats.end = static_cast<uint32_t>(std::min<uint64_t>(from + kStatChunk, UINT32_MAX));
        if (work_.insert(std::move(stats)).second) ++node.pending;
      }
      QueueScansLocked(node, scans);
      WakeWorkersLocked(children.size());
      const bool keep =
          !node.parent || (node.pending > 0 && kept_.count() < limits_.max_open_folders);
      if (keep) node.handle.Keep(std::move(handle), kept_);
    }
    node.state.store(state, std::memory_order_release);
  }
  WakeWalk(&node);
}

std::shared_ptr<Folder> LookAhead::OpenToList(const Unit& unit) {
  const Node& node = *unit.node;
  if (!node.parent) return Opened(node, fs_.OpenFolder(node.name));
  if (std::shared_ptr<Folder> parent = unit.handle ? unit.handle : HandleFor(*node.parent)) {
    return Opened(node, parent->OpenSub(node.name));
  }
  return nullptr;
}

void LookAhead::ReadEntries(Node& node, Folder& folder, Worker& me, Listing& listing) {
  std::vector<Worker::ReadEntry>& read = me.read;
  read.clear();
  me.names.clear();
  DirEntry d;
  try {
    while (folder.Next(d)) {
      if (workers_stop_.Stopped() || run_.Stopped()) break;
      read.push_back(
          {static_cast<uint32_t>(me.names.size()), static_cast<uint32_t>(d.name.size()), d.kind});
      me.names.append(d.name);
    }
  } catch (...) {
    // The walk takes the entries listed before the error, then raises it.
    node.list_error = std::current_exception();
  }
  listing.names.assign(me.names);
  // The room of a huge folder is not held for the rest of the run.
  constexpr std::size_t kMostKeptRoom = std::size_t{1} << 20;
  if (me.names.capacity() > kMostKeptRoom) std::string().swap(me.names);
  listing.count = static_cast<uint32_t>(read.size());
  listing.entries = std::make_unique<Entry[]>(read.size());
  for (uint32_t i = 0; i < listing.count; ++i) {
    Entry& e = listing.entries[i];
    e.name_offset = read[i].offset;
    e.name_size = read[i].size;
    e.kind = read[i].kind;
  }
  if (read.capacity() * sizeof read[0] > kMostKeptRoom) std::vector<Worker::ReadEntry>().swap(read);
}

void LookAhead::SortOutEntries(const Unit& unit, Worker& me, Listing& listing,
                               Folder* handle) const {
  const Node& node = *unit.node;
  // The files' stats are taken in batches; what is scanned is decided once they are in.
  uint32_t batch[kStatBatch];
  std::size_t batched = 0;
  for (uint32_t i = 0; i < listing.count; ++i) {
    Entry& e = listing.entries[i];
    const std::string_view name = listing.NameOf(i);
    if (IsDotOrDotDot(name)) continue;
    bool is_folder = e.kind == EntryKind::kFolder;
    if (e.kind == EntryKind::kLink || e.kind == EntryKind::kUnknown) {
      StatEntry(listing, i, handle);
      is_folder = e.stat.load() == StatState::kDone && e.info.is_folder;
    } else if (!is_folder && NoteNameMatch(me, e, name) && i < kStatChunk &&
               !ScansBeforeStat(me, e)) {
      batch[batched++] = i;
      if (batched == kStatBatch) StatEntries(listing, batch, std::exchange(batched, 0), handle);
    }
    if (is_folder && subdirs_) {
      auto child = std::make_shared<Node>();
      child->parent = unit.node;
      child->index_in_parent = i;
      child->depth = node.depth + 1;
      child->name.assign(name);
      e.child = child;
      me.children.push_back(std::move(child));
    }
  }
  StatEntries(listing, batch, batched, handle);
  for (uint32_t i = 0; i < listing.count; ++i) {
    Entry& e = listing.entries[i];
    const bool stat_tells = e.kind == EntryKind::kLink || e.kind == EntryKind::kUnknown;
    if (e.kind == EntryKind::kFolder ||
        (stat_tells && e.stat.load() == StatState::kDone && e.info.is_folder)) {
      continue;
    }
    const std::string_view name = listing.NameOf(i);
    if (!IsDotOrDotDot(name) && WantsScanNow(me, e, name)) me.scans.push_back(i);
  }
}

void LookAhead::FlushStats(Listing& listing, Folder* handle, Worker& me, PreparedStats& done,
                           uint32_t upto) {
  StatEntries(listing, done.batch, done.batched, handle);
  for (std::size_t k = 0; k < done.batched; ++k) {
    const Entry* statted = &listing.entries[done.batch[k]];
    if (!done.walk_waits) {
      if (WalkWaitsFor(statted)) done.walk_waits = statted, done.statted_since = 0;
    } else if (++done.statted_since == kStatsPerWake) {
      WakeWalk(done.walk_waits);
      done.walk_waits = nullptr;
    }
  }
  done.batched = 0;
  for (; done.decided < upto; ++done.decided) {
    const Entry& e = listing.entries[done.decided];
    const std::string_view name = listing.NameOf(done.decided);
    if (e.kind == EntryKind::kFolder || IsDotOrDotDot(name)) continue;
    if (WantsScanNow(me, e, name)) done.scans.push_back(done.decided);
  }
}

void LookAhead::Prepare(const Unit& unit, Worker& me) {
  Node& node = *unit.node;
  Listing& listing = *unit.listing;
  const std::optional<std::shared_ptr<Folder>> held = UnitHandle(unit, 1);
  if (!held) return;
  const std::shared_ptr<Folder>& handle = *held;
  auto i = static_cast<uint32_t>(unit.tail);
  PreparedStats done;
  done.decided = i;
  const uint32_t end = std::min(unit.end, listing.count);
  for (; i < end; ++i) {
    if (workers_stop_.Stopped()) break;
    Entry& e = listing.entries[i];
    const std::string_view name = listing.NameOf(i);
    if (e.kind == EntryKind::kFolder || IsDotOrDotDot(name)) continue;
    // The first entry of a unit the walk queued is the one it waits for: stat it whatever
    // the texts say (a unit of a long folder's stats starts with one such stat too).
    const bool wanted = i == unit.tail || WantsStat(me, e, name);
    StatState none = StatState::kNone;
    if (wanted && e.stat.compare_exchange_strong(none, StatState::kClaimed)) {
      done.batch[done.batched++] = i;
      if (done.batched == kStatBatch) FlushStats(listing, handle.get(), me, done, i + 1);
    }
  }
  FlushStats(listing, handle.get(), me, done, i);
  if (done.walk_waits) WakeWalk(done.walk_waits);
  {
    std::lock_guard lock(mu_);
    QueueScansLocked(node, done.scans);
    DoneWithLocked(node);
  }
}

void LookAhead::TellAhead(const Listing& listing, Worker& me, Folder& folder,
                          const ScanContext& context) {
  // The files of the batch not statted yet are read as such: their first blocks can be
  // read in one go.
  std::string_view names[kScanBatch];
  std::size_t count = 0;
  for (int k = 0; k < me.batch_size; ++k) {
    const Entry& e = listing.entries[me.batch[k]];
    if (e.stat.load(std::memory_order_acquire) != StatState::kDone) {
      names[count++] = listing.NameOf(me.batch[k]);
    }
  }
  me.content->WillScan(folder, names, count, context);
}

void LookAhead::Scan(const Unit& unit, Worker& me) {
  Node& node = *unit.node;
  Listing& listing = *unit.listing;
  // Without a handle the batch stays claimed: the walk, waiting for it, raises the error.
  const std::optional<std::shared_ptr<Folder>> held = UnitHandle(unit, me.batch_size);
  if (!held) return;
  const std::shared_ptr<Folder>& handle = *held;
  const ScanContext context(workers_stop_, &relay_, me.progress, &not_cached_);
  if (handle && me.content) TellAhead(listing, me, *handle, context);
  for (int k = 0; k < me.batch_size; ++k) {
    const uint32_t i = me.batch[k];
    Entry& e = listing.entries[i];
    ScanState result = ScanState::kNoMatch;
    if (handle && me.content && !workers_stop_.Stopped()) {
      const std::string_view name = listing.NameOf(i);
      // A file not statted (yet) is read as one: a regular file of unknown size.
      FileInfo unstatted;
      unstatted.is_regular = true;
      unstatted.size = -1;
      const bool statted = e.stat.load(std::memory_order_acquire) == StatState::kDone;
      const FileInfo& info = statted ? e.info : unstatted;
      try {
        const bool found =
            me.content->FileMatchesContent(*handle, name, FullPath(node, name), info, context);
        if (found && !statted) e.size_seen = me.content->SizeSeen();
        result = found ? ScanState::kMatch : ScanState::kNoMatch;
      } catch (...) {
        e.error = std::current_exception();
        result = ScanState::kError;
      }
    }
    e.scan.store(result, std::memory_order_release);
  }
  if (me.content) me.content->DropAhead();
  scanned_.fetch_add(static_cast<uint32_t>(me.batch_size), std::memory_order_relaxed);
  // One wake for the batch: the walk commits the files in order, so woken for the first
  // it would only wait again for the next, which this worker has yet to scan.
  std::atomic_thread_fence(std::memory_order_seq_cst);
  const void* target = walk_target_.load(std::memory_order_relaxed);
  for (int k = 0; k < me.batch_size; ++k) {
    if (target == &listing.entries[me.batch[k]]) {
      WakeWalk(target);
      break;
    }
  }
  std::lock_guard lock(mu_);
  DoneWithLocked(node, me.batch_size);
}

}  // namespace krevona
