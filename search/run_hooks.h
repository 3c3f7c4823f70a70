// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 Krevona File Finder developers
// What the walk lends the per-file work of a run: its progress, the pump hook, the stop
// request, and the interface of the content test.
//
// Kept apart from the engine so that the content search and the front ends' progress
// displays depend on these few types, not on the whole walk.
#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/file_system.h"
#include "search/run_control.h"
#include "search/stop_flag.h"

namespace krevona {

// What a run has done so far, for progress displays.
struct WalkProgress {
  int64_t folders = 0;  // folders listed
  int64_t entries = 0;  // folder entries examined
  int64_t hits = 0;     // rows appended
  const std::string* current_folder = nullptr;
};

// Called once per folder entry and once per block of a content scan. The window pumps
// its events here; the command-line finder draws its progress line.
class RunHooks {
 public:
  virtual ~RunHooks() = default;
  virtual void Pump(const WalkProgress& progress) = 0;
};

// What a content scan may use of the run: a stop request and the pump.
class ScanContext {
 public:
  // not_cached, when given, counts the files whose first block had to come from the
  // disk (so a caller can tell a cold cache); a scan without it reads plainly.
  ScanContext(const StopFlag& stop, RunHooks* hooks, const WalkProgress& progress,
              std::atomic<uint32_t>* not_cached = nullptr)
      : stop_(stop), hooks_(hooks), progress_(progress), not_cached_(not_cached) {}
  // A scan on the run's own thread stops with the run.
  ScanContext(const RunControl& run, RunHooks* hooks, const WalkProgress& progress,
              std::atomic<uint32_t>* not_cached = nullptr)
      : ScanContext(run.stop(), hooks, progress, not_cached) {}
  bool Stopped() const { return stop_.Stopped(); }
  void Pump() const {
    if (hooks_) hooks_->Pump(progress_);
  }
  bool CountsNotCached() const { return not_cached_ != nullptr; }
  void NoteNotCached() const { not_cached_->fetch_add(1, std::memory_order_relaxed); }

 private:
  const StopFlag& stop_;
  RunHooks* hooks_;
  const WalkProgress& progress_;
  std::atomic<uint32_t>* not_cached_;
};

// Where a run that goes on past the files whose content cannot be read reports them
// (the command line's --keep-going). Called on the walk's thread, in the walk's order, so
// the one-thread walk and the parallel search report the same files in the same order.
class SkippedFiles {
 public:
  virtual ~SkippedFiles() = default;
  // The content test could not open the file at path; reason is the system's text.
  virtual void FileSkipped(const std::string& path, const std::string& reason) = 0;
};

// The most files a content test is told of ahead (ContentTest::WillScan) at once.
inline constexpr std::size_t kMostScannedAhead = 16;

// The content test of the per-file check; absent in a name-only run.
class ContentTest {
 public:
  virtual ~ContentTest() = default;
  // True when the file passes. folder is the open listing that holds the entry `name`;
  // full_path is folder path + delimiter + name, for messages.
  virtual bool FileMatchesContent(Folder& folder, std::string_view name,
                                  const std::string& full_path, const FileInfo& info,
                                  const ScanContext& context) = 0;
  // Whether the test takes a regular file whose stat was not taken: info.is_regular set
  // and info.size negative, with the rest of info unset.
  virtual bool TakesUnstattedFiles() const { return false; }
  // After a test of such a file that passed: the size the file had when its scan began,
  // the row's size (a stat taken afterwards would see what it grew by since).
  virtual int64_t SizeSeen() const { return -1; }
  // The regular files of folder, not statted, that the next calls of FileMatchesContent
  // are likely to ask about, in that order: a test may read their first blocks now, in
  // one go. folder stays open until those calls are made or DropAhead is called; a call
  // about another name passes over the answers read ahead before it.
  virtual void WillScan(Folder& folder, const std::string_view* names, std::size_t count,
                        const ScanContext& context) {
    static_cast<void>(folder), static_cast<void>(names), static_cast<void>(count);
    static_cast<void>(context);
  }
  // Forgets what WillScan read and not yet asked about (the walk moves to another folder).
  virtual void DropAhead() {}
};

}  // namespace krevona
