// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 Krevona File Finder developers
// Worker threads that read the folder tree ahead of a search walk.
//
// The walk (one thread: the one that commits rows) asks for folders, stats and content
// answers in its own order; the workers list folders, stat files and run the content
// test ahead of it, nearest to the walk first. Work is ordered by the walk's order
// (depth first, pre-order), so what the walk needs next is what the workers do next.
//
// How work moves. Units (list a folder, stat entries, scan a batch of files) wait in two
// sets ordered by the walk's order, under the mutex. A worker takes the first unit, runs
// it without the mutex, and publishes each result through the node's or the entry's
// atomic state (release); it queues what it found (subfolders to list, files to scan)
// under the mutex and wakes the walk only if the walk waits for that very result. The
// walk loads the states (acquire); when a result it needs is not there it queues the
// unit itself (WaitStat, WaitScan) or marks the listing urgent (WaitListed), then waits.
// When it is done with a folder it releases the subtree, and workers drop the units that
// are left for it. Field by field ownership is in look_ahead_tree.h and below.
//
// Bounds: the listings held ahead of the walk (entries and bytes) and the folder handles
// kept open between units are capped; a worker holds at most two handles beyond those (the
// folder it works in and a file it scans or a subfolder it opens; a kept handle it still
// uses after it was let go counts among them). When the cap on entries is reached, only
// the listing the walk is waiting for is started.
//
// Reads in flight: each worker waits for one read at a time. A warm cache needs few
// workers (the disk is not read); when scans find a good share of their files still on
// the disk, the walk starts more workers, so that many reads wait on the disk at once.
//
// The workers decide what to stat and scan from a snapshot of the name, size and
// exclusion texts; the walk decides each file with the texts current when it reaches
// the file, and asks for what the snapshot did not cover. So what was done ahead only
// saves time: a stat or a content answer does not depend on those texts.
//
// While the walk waits it pumps the run's hook every few milliseconds and gives up
// when the run is stopped; it never reads the disk itself. (Letting it do the nearest
// unit instead of waiting made a content search on two cores nearly twice as slow:
// it then scanned ahead instead of committing.)
#pragma once

#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "platform/file_system.h"
#include "search/file_filter.h"
#include "search/look_ahead_tree.h"
#include "search/run_hooks.h"
#include "search/stop_flag.h"

namespace krevona {

struct LookAheadLimits {
  // Worker threads: listings, stats and reads at once. On a warm cache 3 to 16 workers
  // gave the same times on two cores, and more slowed a name search down (a worker
  // woken for a short unit finds it taken).
  int reads_in_flight = 8;
  // The workers once the cache is seen to be cold (a quarter of the files scanned, and at
  // least kColdFiles, had to wait for the disk): a cold content search on the development
  // machine took 0.8 to 0.9 of the time with 32 workers that it took with 8.
  int cold_reads_in_flight = 32;
  std::size_t max_entries = 1 << 17;  // listing entries held ahead of the walk
  std::size_t max_bytes = 32u << 20;  // bytes those listings take
  int max_open_folders = 8;           // folder handles kept open between units (the
                                      // engine choice sets 4 to 64 by the handle limit)
};

// Makes one content test per worker: a content test keeps buffers and is used by one
// thread at a time.
using ContentTestFactory = std::function<std::unique_ptr<ContentTest>()>;

// Starts a thread that runs `body`; throws std::system_error, as std::thread does, when
// the system starts no more (no memory for its stack, a limit on threads).
using ThreadStarter = std::function<std::thread(std::function<void()> body)>;

class LookAhead {
 public:
  // make_content is empty in a name-only run. run_stop is the run's stop; hooks and
  // progress are the walk's, pumped while it waits. start_thread starts the workers
  // (empty for std::thread).
  LookAhead(FileSystem& fs, const StopFlag& run_stop, RunHooks* hooks, const WalkProgress& progress,
            const LookAheadLimits& limits, const ContentTestFactory& make_content, bool subdirs,
            const ThreadStarter& start_thread = {});
  ~LookAhead();
  LookAhead(const LookAhead&) = delete;
  LookAhead& operator=(const LookAhead&) = delete;

  // The walk's side; one thread.
  // Starts the workers on start_folder; the root node is listed first. The workers are
  // those that could be started: none when the system started not one thread.
  std::shared_ptr<ahead::Node> Start(const std::string& start_folder, const CriteriaTexts& texts);
  // Hands newer texts to the workers.
  void Publish(const CriteriaTexts& texts);
  // Waits until node is listed: false when it cannot be listed, is a link back to one of
  // its ancestors, or the run was stopped meanwhile. Rethrows the error of a listing
  // that failed before its first entry; one that failed later is the node's list_error,
  // for the walk to raise after the entries before it.
  bool WaitListed(ahead::Node& node);
  // Waits for the stat of entry i: false when it vanished or the run was stopped.
  bool WaitStat(ahead::Node& node, uint32_t i);
  // Waits for the content answer of entry i: kMatch, kNoMatch or kError (the entry's
  // error), or kNone when the run was stopped.
  ahead::ScanState WaitScan(ahead::Node& node, uint32_t i);
  // The walk is done with node and everything below it.
  void Release(ahead::Node& node);
  // Stops the workers and waits for them; drops the tree.
  void Finish();
  // The workers started so far.
  int workers() const { return static_cast<int>(workers_.size()); }
  // Whether the run's content test reads a file before its stat (FileFilter::Examine):
  // without a size bound a file's stat is then taken only for a row.
  bool ScansUnstatted() const { return scans_unstatted_; }

  // Files whose first block had to come from the disk before the cold-cache workers start
  // (a warm cache has a few too: the kernel will not read a cached file without waiting
  // when the read would start its read-ahead).
  static constexpr uint32_t kColdFiles = 16;
  // A listing's worker stats the files the name test lets through for this many entries
  // before it hands the listing over; the stats of a longer folder are shared out in
  // units of as many entries, so every worker takes part in a folder of a million files.
  static constexpr uint32_t kStatChunk = 4096;

 private:
  enum class UnitKind : uint8_t { kList, kPrepare, kScan };
  struct Unit {
    std::shared_ptr<ahead::Node> node;
    int64_t tail = -1;  // the entry the unit starts at; -1 for a listing
    UnitKind kind = UnitKind::kList;
    std::shared_ptr<ahead::Listing> listing;  // set when a worker takes a stat or scan unit
    std::shared_ptr<Folder> handle;           // the open folder it works in (the parent's for a
                                              // listing), when one was kept
    uint32_t end = UINT32_MAX;                // a prepare unit's first entry past its own
  };
  struct UnitOrder {
    bool operator()(const Unit& a, const Unit& b) const;
  };
  // A scan's pump on a worker: passes the run's stop on to the workers' stop, so a scan
  // ahead ends at its next block when the user stops the run.
  class StopRelay final : public RunHooks {
   public:
    StopRelay(const StopFlag& run, StopFlag& workers) : run_(run), workers_(workers) {}
    void Pump(const WalkProgress& /*progress*/) override {
      if (run_.Stopped()) workers_.Stop();
    }

   private:
    const StopFlag& run_;
    StopFlag& workers_;
  };
  static constexpr int kScanBatch = 8;
  static constexpr uint32_t kStatsPerWake = 32;
  // Stats taken in one go (Folder::StatMany).
  static constexpr std::size_t kStatBatch = 32;
  // What one worker owns; only its own thread touches it once started.
  struct Worker {
    std::unique_ptr<ContentTest> content;
    FileFilter filter;
    uint32_t batch[kScanBatch];  // the entries of the scan unit taken last
    int batch_size = 0;
    std::shared_ptr<const CriteriaTexts> texts;  // taken with each unit, under the mutex
    WalkProgress progress;                       // a scan's context needs one; nobody reads it
    // A listing's room while it is read and sorted out, kept from one folder to the next:
    // the entries as read, their names, the subfolders and the files to scan. A folder's
    // own listing is then made to measure, and no vector grows for each folder.
    struct ReadEntry {
      uint32_t offset;
      uint32_t size;
      EntryKind kind;
    };
    std::vector<ReadEntry> read;
    std::string names;
    std::vector<std::shared_ptr<ahead::Node>> children;
    std::vector<uint32_t> scans;
  };

  // Starts up to `count` more workers (on the walk's thread): fewer when the system
  // starts no more threads, and none from then on.
  void AddWorkers(int count);
  // Starts the cold-cache workers once scans were seen to wait for the disk.
  void GrowIfCold();
  void WorkerMain(Worker& me);
  void Run(Unit& unit, Worker& me);
  // Takes the next unit of work into unit (with the worker's texts); false when none may
  // start now.
  bool PickLocked(Unit& unit, Worker& me);
  // Drops the queued work of folders the walk has already passed.
  void DropReleasedLocked();
  // The unit to start next: the first stat or scan unit, or the listing at `list` (the
  // first one, or the one the walk waits for) when it comes first and may start under the
  // bounds; nullptr when nothing may start.
  const Unit* BestUnitLocked(std::set<Unit, UnitOrder>::iterator& list);
  // Claims a batch of the entries of the scan unit first in work_ for the worker and puts
  // the unit back at the entry after them; false when none was still queued.
  bool ClaimScanBatchLocked(Unit& unit, Worker& me);
  void List(const Unit& unit, Worker& me);
  // The handle of the folder a listing unit lists; null when it cannot be listed. Throws
  // the run-ending error when out of handles or memory.
  std::shared_ptr<Folder> OpenToList(const Unit& unit);
  // Reads the entries of folder into listing, until the run or the workers stop; an error
  // while reading goes to node.list_error, with the entries read before it kept.
  void ReadEntries(ahead::Node& node, Folder& folder, Worker& me, ahead::Listing& listing);
  // Goes over the listed entries of unit's folder: stats the links (and entries of unknown
  // kind) and the files whose names match, and collects the subfolders to list and the
  // files to scan (into the worker's children and scans).
  void SortOutEntries(const Unit& unit, Worker& me, ahead::Listing& listing, Folder* handle) const;
  // The stats a prepare unit claimed and has yet to publish, and what follows from them.
  // The claimed entries are statted a batch at a time; then the batch is published, the
  // walk woken once a few more than the one it waits for are in (it is faster than the
  // stats, and woken for each entry it would only wait again for the next), and the scans
  // of the entries up to there decided.
  struct PreparedStats {
    uint32_t batch[kStatBatch];
    std::size_t batched = 0;
    uint32_t decided = 0;  // the entries before this one are sorted out
    const ahead::Entry* walk_waits = nullptr;
    uint32_t statted_since = 0;
    std::vector<uint32_t> scans;
  };
  void Prepare(const Unit& unit, Worker& me);
  // Stats and publishes done's batch and decides the scans of the entries before upto.
  void FlushStats(ahead::Listing& listing, Folder* handle, Worker& me, PreparedStats& done,
                  uint32_t upto);
  void Scan(const Unit& unit, Worker& me);
  // Tells the worker's content test of the files of its batch it reads before their stat.
  static void TellAhead(const ahead::Listing& listing, Worker& me, Folder& folder,
                        const ScanContext& context);
  // Stats entry i through handle (which may be null); publishes the state.
  static void StatEntry(ahead::Listing& listing, uint32_t i, Folder* handle);
  // The same for the entries `which` (at most kStatBatch), in one go where the folder can.
  static void StatEntries(ahead::Listing& listing, const uint32_t* which, std::size_t n,
                          Folder* handle);
  // Whether the file matches the worker's name mask; nothing for a malformed mask.
  static std::optional<bool> NameMatches(Worker& me, std::string_view name);
  bool WantsStat(Worker& me, const ahead::Entry& e, std::string_view name) const {
    return !ScansBeforeStat(me, e) && NameMatches(me, name).value_or(false);
  }
  // Whether the entry's content is read before its stat, as the walk will ask for it: a
  // file by its listing, with no size bound in the worker's texts.
  bool ScansBeforeStat(Worker& me, const ahead::Entry& e) const;
  // Whether the worker's texts let the file, not yet statted, reach its content test.
  static bool WantsUnstattedScan(Worker& me, std::string_view name);
  // Whether a scan of the entry is to be queued: none yet, and let through by the texts
  // with its stat, or read before its stat and let through by its name.
  bool WantsScanNow(Worker& me, const ahead::Entry& e, std::string_view name) const;
  // NameMatches, with its answer noted in the entry for the walk; false for a malformed
  // mask.
  static bool NoteNameMatch(Worker& me, ahead::Entry& e, std::string_view name);
  // Whether the worker's texts let the file reach its content test.
  static bool WantsScan(Worker& me, std::string_view name, const FileInfo& info);
  // The handle of node, kept or reopened from the nearest open ancestor; nullptr when
  // it cannot be opened. Out of handles or memory it drops the kept handles and tries
  // again, then throws FolderError.
  std::shared_ptr<Folder> HandleFor(ahead::Node& node);
  // The handle of node opened from its nearest open ancestor; a null handle when none
  // is open.
  Result<std::shared_ptr<Folder>> Reopen(ahead::Node& node);
  // The handle a stat or scan unit works through (nullptr when its folder is gone);
  // nothing when HandleFor threw: the error went to the walk, and the unit's `units` are
  // done.
  std::optional<std::shared_ptr<Folder>> UnitHandle(const Unit& unit, int units);
  void DropKeptHandlesLocked();
  // A worker's error that the walk cannot meet at an entry of its own (a folder that
  // could not be reopened for stats or scans, or memory that ran out in the middle of a
  // unit, whose results then never come): the walk raises it while it waits.
  void FailLocked(std::exception_ptr error);
  void QueueScansLocked(ahead::Node& node, const std::vector<uint32_t>& indices);
  // units of work on node are done; its handle closes when none is left.
  static void DoneWithLocked(ahead::Node& node, int units = 1);
  // Wakes a worker per new unit, as far as some are idle.
  void WakeWorkersLocked(std::size_t units);
  // Whether the walk waits for `done` (a node or an entry) now.
  bool WalkWaitsFor(const void* done) const;
  // Wakes the walk when it waits for `done` (a node it waits to see listed, or an entry
  // whose stat or content answer it waits for). Waking it for anything else would cost
  // two thread switches per file and find it still waiting.
  void WakeWalk(const void* done);
  template <class Ready>
  bool WaitFor(const void* target, Ready ready);

  // Set at construction, then only read.
  FileSystem& fs_;
  const StopFlag& run_;
  RunHooks* hooks_;
  const WalkProgress& progress_;
  const LookAheadLimits limits_;
  const ContentTestFactory& make_content_;
  const bool subdirs_;
  bool scans_unstatted_ = false;  // set with the first worker's content test
  const ThreadStarter& start_thread_;
  StopFlag workers_stop_;  // set when the walk ends or the run stops
  StopRelay relay_{run_, workers_stop_};

  // Atomic: read without the mutex.
  std::atomic<const void*> walk_target_{nullptr};  // what the walk waits for, if it waits
  std::atomic<uint32_t> not_cached_{0};            // files whose first block came from the disk
  std::atomic<uint32_t> scanned_{0};               // files scanned

  // Mutex.
  std::mutex mu_;
  std::condition_variable work_cv_;
  std::condition_variable walk_cv_;
  std::set<Unit, UnitOrder> lists_;
  std::set<Unit, UnitOrder> work_;  // stats and scans
  const ahead::Node* urgent_ = nullptr;
  std::size_t entries_ahead_ = 0, bytes_ahead_ = 0;
  ahead::KeptHandles kept_;  // the folder handles kept between units
  int idle_ = 0;             // workers waiting for work
  bool held_back_ = false;   // a listing waited for room under the bounds
  bool finishing_ = false;
  std::shared_ptr<const CriteriaTexts> texts_;
  std::exception_ptr fatal_;  // see FailLocked

  // The walk's thread only.
  std::shared_ptr<ahead::Node> root_;
  std::vector<std::unique_ptr<Worker>> workers_;
  std::vector<std::thread> threads_;
  bool no_more_threads_ = false;  // a thread could not be started
};

}  // namespace krevona
