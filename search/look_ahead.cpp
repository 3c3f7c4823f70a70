// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 Krevona File Finder developers
// The look-ahead's scheduling and the walk's side of it; the workers' units are in
// look_ahead_work.cpp.
#include "search/look_ahead.h"

#include <chrono>
#include <system_error>

namespace krevona {

using ahead::ListState;
using ahead::Node;
using ahead::ScanState;
using ahead::StatState;

namespace {
// A worker takes up to this many files of one folder to scan at once, fewer when they
// hold more than kScanBatchBytes: files are many and small, a lock per file is dear.
constexpr int64_t kScanBatchBytes = 1 << 20;

// How long the walk sleeps between two pumps while it waits.
constexpr std::chrono::milliseconds kWaitSlice{2};
}  // namespace

bool LookAhead::UnitOrder::operator()(const Unit& a, const Unit& b) const {
  if (a.node == b.node && a.tail == b.tail) return a.kind < b.kind;
  return ahead::WalkOrderBefore(a.node.get(), a.tail, b.node.get(), b.tail);
}

LookAhead::LookAhead(FileSystem& fs, const StopFlag& run_stop, RunHooks* hooks,
                     const WalkProgress& progress, const LookAheadLimits& limits,
                     const ContentTestFactory& make_content, bool subdirs,
                     const ThreadStarter& start_thread)
    : fs_(fs),
      run_(run_stop),
      hooks_(hooks),
      progress_(progress),
      limits_(limits),
      make_content_(make_content),
      subdirs_(subdirs),
      start_thread_(start_thread) {}

LookAhead::~LookAhead() { Finish(); }

std::shared_ptr<Node> LookAhead::Start(const std::string& start_folder,
                                       const CriteriaTexts& texts) {
  root_ = std::make_shared<Node>();
  root_->name = start_folder;
  texts_ = std::make_shared<const CriteriaTexts>(texts);
  root_->list_queued = true;
  lists_.insert(Unit{root_, -1, UnitKind::kList, nullptr, nullptr});
  urgent_ = root_.get();
  AddWorkers(std::max(1, limits_.reads_in_flight));
  return root_;
}

void LookAhead::AddWorkers(int count) {
  // The content tests are made here, on the walk's thread, each before its worker runs.
  for (int i = 0; i < count && !no_more_threads_; ++i) {
    auto worker = std::make_unique<Worker>();
    if (make_content_) {
      worker->content = make_content_();
      // Once, before any worker runs: the workers read it.
      if (workers_.empty()) scans_unstatted_ = worker->content->TakesUnstattedFiles();
    }
    Worker* const w = worker.get();
    // Room first, so that nothing can fail once the thread runs on the worker.
    workers_.reserve(workers_.size() + 1);
    threads_.reserve(threads_.size() + 1);
    std::function<void()> body = [this, w] { WorkerMain(*w); };
    try {
      threads_.push_back(start_thread_ ? start_thread_(std::move(body))
                                       : std::thread(std::move(body)));
    } catch (const std::system_error&) {
      // The system starts no more threads now (no memory for another stack, or a limit on
      // threads): the search goes on with those it has.
      no_more_threads_ = true;
      return;
    }
    workers_.push_back(std::move(worker));
  }
}

void LookAhead::Publish(const CriteriaTexts& texts) {
  auto fresh = std::make_shared<const CriteriaTexts>(texts);
  std::lock_guard lock(mu_);
  texts_ = std::move(fresh);
}

void LookAhead::Finish() {
  {
    std::lock_guard lock(mu_);
    if (finishing_ && threads_.empty()) return;
    finishing_ = true;
    workers_stop_.Stop();
  }
  work_cv_.notify_all();
  for (std::thread& t : threads_) t.join();
  threads_.clear();
  std::lock_guard lock(mu_);
  lists_.clear();
  work_.clear();
  if (root_) ReleaseSubtree(*root_);
  root_.reset();
}

void LookAhead::WorkerMain(Worker& me) {
  // Nothing may leave a thread's function. What a unit throws (std::bad_alloc: the units'
  // own errors go to their entries and nodes) leaves results that never come, so it goes
  // to the walk, which raises it at its next wait; the worker goes on with other units.
  std::unique_lock lock(mu_);
  for (;;) {
    if (finishing_) return;
    Unit unit;
    bool picked = false;
    try {
      picked = PickLocked(unit, me);
    } catch (...) {
      FailLocked(std::current_exception());
    }
    if (!picked) {
      ++idle_;
      work_cv_.wait(lock);
      --idle_;
      continue;
    }
    lock.unlock();
    std::exception_ptr failure;
    try {
      Run(unit, me);
    } catch (...) {
      failure = std::current_exception();
      unit = Unit{};
    }
    lock.lock();
    if (failure) FailLocked(std::move(failure));
  }
}

void LookAhead::Run(Unit& unit, Worker& me) {
  switch (unit.kind) {
    case UnitKind::kList: List(unit, me); break;
    case UnitKind::kPrepare: Prepare(unit, me); break;
    case UnitKind::kScan: Scan(unit, me); break;
  }
  unit.node.reset();
  unit.listing.reset();
  unit.handle.reset();
}

bool LookAhead::PickLocked(Unit& unit, Worker& me) {
  for (;;) {
    DropReleasedLocked();
    auto list = lists_.begin();
    const Unit* best = BestUnitLocked(list);
    if (!best) return false;
    me.texts = texts_;
    if (best->kind == UnitKind::kList) {
      unit = *best;
      unit.node->list_queued = false;
      if (unit.node->parent) unit.handle = unit.node->parent->handle.get();
      lists_.erase(list);
      return true;
    }
    if (best->kind == UnitKind::kPrepare) {
      unit = *best;
      unit.listing = unit.node->listing;
      unit.handle = unit.node->handle.get();
      work_.erase(work_.begin());
      return true;
    }
    if (ClaimScanBatchLocked(unit, me)) return true;
  }
}

void LookAhead::DropReleasedLocked() {
  while (!lists_.empty() && lists_.begin()->node->released) {
    Node& gone = *lists_.begin()->node;
    gone.list_queued = false;
    if (gone.parent) DoneWithLocked(*gone.parent);
    lists_.erase(lists_.begin());
  }
  while (!work_.empty() && work_.begin()->node->released) {
    if (work_.begin()->kind == UnitKind::kScan) work_.begin()->node->scan_queued = false;
    work_.erase(work_.begin());
  }
}

const LookAhead::Unit* LookAhead::BestUnitLocked(std::set<Unit, UnitOrder>::iterator& list) {
  const Unit* best = work_.empty() ? nullptr : &*work_.begin();
  if (list == lists_.end()) return best;
  const bool room = entries_ahead_ < limits_.max_entries && bytes_ahead_ < limits_.max_bytes;
  if (!room && urgent_ && list->node.get() != urgent_) {
    // The listing the walk waits for is started even when others come before it
    // (folders the walk passed over and has not released yet): without room, nothing
    // else would start it.
    const std::shared_ptr<Node> key(std::shared_ptr<Node>(), const_cast<Node*>(urgent_));
    const auto urgent = lists_.find(Unit{key, -1, UnitKind::kList, nullptr, nullptr});
    if (urgent != lists_.end()) list = urgent;
  }
  if ((room || list->node.get() == urgent_) && (!best || UnitOrder()(*list, *best))) {
    best = &*list;
  }
  if (!room) held_back_ = true;
  return best;
}

bool LookAhead::ClaimScanBatchLocked(Unit& unit, Worker& me) {
  // A scan unit stands for the queued entries of its node from scan_cursor on: claim
  // the first few (a batch, so that small files do not cost a lock each), and put the
  // unit back at the next one.
  std::shared_ptr<Node> node = work_.begin()->node;
  work_.erase(work_.begin());
  node->scan_queued = false;
  const ahead::Listing& listing = *node->listing;
  me.batch_size = 0;
  int64_t bytes = 0;
  uint32_t next = node->scan_cursor;
  for (; next < listing.count; ++next) {
    ahead::Entry& e = listing.entries[next];
    if (e.scan.load() != ScanState::kQueued) continue;
    if (me.batch_size == kScanBatch || (me.batch_size > 0 && bytes >= kScanBatchBytes)) break;
    e.scan.store(ScanState::kClaimed);
    me.batch[me.batch_size++] = next;
    bytes += e.info.size;
  }
  if (me.batch_size == 0) return false;
  const uint32_t i = me.batch[0];
  node->scan_cursor = next;
  if (next < listing.count) {
    node->scan_queued = true;
    work_.insert(Unit{node, next, UnitKind::kScan, nullptr, nullptr});
  }
  unit = Unit{node, i, UnitKind::kScan, node->listing, node->handle.get()};
  return true;
}

void LookAhead::QueueScansLocked(Node& node, const std::vector<uint32_t>& indices) {
  if (node.released || indices.empty()) return;
  const uint32_t count = node.listing->count;
  uint32_t first = count;
  for (uint32_t i : indices) {
    ScanState none = ScanState::kNone;
    if (!node.listing->entries[i].scan.compare_exchange_strong(none, ScanState::kQueued)) {
      continue;
    }
    ++node.pending;
    first = std::min(first, i);
  }
  if (first >= count) return;
  if (node.scan_queued && node.scan_cursor <= first) return;
  std::shared_ptr<Node> self = node.shared_from_this();
  // The unit is keyed by its first entry, so it moves when an earlier one is queued.
  if (node.scan_queued) {
    work_.erase(Unit{self, node.scan_cursor, UnitKind::kScan, nullptr, nullptr});
  }
  node.scan_cursor = first;
  node.scan_queued = true;
  work_.insert(Unit{std::move(self), first, UnitKind::kScan, nullptr, nullptr});
  WakeWorkersLocked((indices.size() + kScanBatch - 1) / kScanBatch);
}

void LookAhead::DoneWithLocked(Node& node, int units) {
  node.pending -= units;
  // The root's handle is what every reopen starts from: it stays until the walk ends.
  if (node.pending <= 0 && node.parent) node.handle.Reset();
}

void LookAhead::WakeWorkersLocked(std::size_t units) {
  for (std::size_t k = std::min<std::size_t>(units, idle_); k > 0; --k) work_cv_.notify_one();
}

bool LookAhead::WalkWaitsFor(const void* done) const {
  // Pairs with the fence in WaitFor: either the walk sees the state the worker published,
  // or the worker sees the walk's target.
  std::atomic_thread_fence(std::memory_order_seq_cst);
  return walk_target_.load(std::memory_order_relaxed) == done;
}

void LookAhead::WakeWalk(const void* done) {
  if (!WalkWaitsFor(done)) return;
  std::lock_guard lock(mu_);
  walk_cv_.notify_one();
}

void LookAhead::FailLocked(std::exception_ptr error) {
  if (!fatal_) fatal_ = std::move(error);
  walk_cv_.notify_one();
}

void LookAhead::GrowIfCold() {
  // Reads that wait for the disk leave their workers blocked: more of them in flight.
  const int cold = limits_.cold_reads_in_flight;
  if (workers() >= cold || no_more_threads_) return;
  const uint32_t waited = not_cached_.load(std::memory_order_relaxed);
  if (waited >= kColdFiles && waited >= scanned_.load(std::memory_order_relaxed) / 4) {
    AddWorkers(cold - workers());
  }
}

template <class Ready>
bool LookAhead::WaitFor(const void* target, Ready ready) {
  for (;;) {
    if (ready()) return true;
    if (run_.Stopped()) return false;
    if (hooks_) hooks_->Pump(progress_);
    GrowIfCold();
    std::unique_lock lock(mu_);
    if (fatal_) std::rethrow_exception(fatal_);
    walk_target_.store(target, std::memory_order_relaxed);
    std::atomic_thread_fence(std::memory_order_seq_cst);
    if (!ready()) walk_cv_.wait_for(lock, kWaitSlice);
    walk_target_.store(nullptr, std::memory_order_relaxed);
  }
}

bool LookAhead::WaitListed(Node& node) {
  if (node.state.load(std::memory_order_acquire) == ListState::kUnlisted) {
    {
      std::lock_guard lock(mu_);
      urgent_ = &node;
    }
    work_cv_.notify_one();
    WaitFor(&node,
            [&] { return node.state.load(std::memory_order_acquire) != ListState::kUnlisted; });
    std::lock_guard lock(mu_);
    urgent_ = nullptr;
  }
  // The error is the worker's only once it published the state: a run stopped while the
  // listing goes on must not read it while the worker may still write it.
  const ListState state = node.state.load(std::memory_order_acquire);
  if (state == ListState::kFailed && node.list_error) std::rethrow_exception(node.list_error);
  return state == ListState::kListed;
}

bool LookAhead::WaitStat(Node& node, uint32_t i) {
  ahead::Entry& e = node.listing->entries[i];
  auto settled = [&] {
    const StatState s = e.stat.load(std::memory_order_acquire);
    return s == StatState::kDone || s == StatState::kVanished;
  };
  if (!settled() && e.stat.load() == StatState::kNone) {
    {
      std::lock_guard lock(mu_);
      // A prepare unit from this entry stats it whatever the texts say.
      Unit unit{node.shared_from_this(), i, UnitKind::kPrepare, nullptr, nullptr};
      unit.end = i < UINT32_MAX - kStatChunk ? i + kStatChunk : UINT32_MAX;
      if (work_.insert(unit).second) {
        ++node.pending;
      }
    }
    work_cv_.notify_one();
  }
  if (!WaitFor(&e, settled)) return false;
  return e.stat.load(std::memory_order_acquire) == StatState::kDone;
}

ScanState LookAhead::WaitScan(Node& node, uint32_t i) {
  ahead::Entry& e = node.listing->entries[i];
  auto settled = [&] {
    const ScanState s = e.scan.load(std::memory_order_acquire);
    return s == ScanState::kMatch || s == ScanState::kNoMatch || s == ScanState::kError;
  };
  GrowIfCold();
  if (e.scan.load() == ScanState::kNone) {
    std::lock_guard lock(mu_);
    QueueScansLocked(node, {i});
  }
  if (!WaitFor(&e, settled)) return ScanState::kNone;
  return e.scan.load(std::memory_order_acquire);
}

void LookAhead::Release(Node& node) {
  {
    std::lock_guard lock(mu_);
    const ahead::Released gone = ReleaseSubtree(node);
    entries_ahead_ -= std::min(entries_ahead_, gone.entries);
    bytes_ahead_ -= std::min(bytes_ahead_, gone.bytes);
    // Room for listings that waited for it.
    if (!held_back_ || idle_ == 0) return;
    held_back_ = false;
  }
  work_cv_.notify_all();
}

}  // namespace krevona
