// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 Krevona File Finder developers
#include "search/engine_choice.h"

#include <algorithm>
#include <stdexcept>
#include <thread>

namespace krevona {

namespace {

// How the parallel search shares the free handles. A worker holds at most two beyond
// the folders kept open between units (the folder it works in and a file it scans or a
// subfolder it opens), and those are at most max_open_folders, so the search never
// holds more than max_open_folders + 2 * workers. The workers take up to three quarters
// (the cold-cache ones as many as a quarter of the handles allow, so that `ulimit -n 64`
// leaves room for the rest), the kept folders a quarter of what is left, from 4 where
// there is room to 64 (more save reopening folders: a 200,000-file content search
// reopened 27,000 with 8 kept, none with 64), or `asked_folders` when set.
void ShareHandles(std::size_t free, std::size_t asked_folders, LookAheadLimits& limits) {
  const int most_workers = static_cast<int>(std::max<std::size_t>(1, free * 3 / 4 / 2));
  limits.reads_in_flight = std::clamp(limits.reads_in_flight, 1, most_workers);
  const int by_handles = static_cast<int>(std::min<std::size_t>(free / 4, 1 << 10));
  limits.cold_reads_in_flight = std::clamp(std::min(limits.cold_reads_in_flight, by_handles),
                                           limits.reads_in_flight, most_workers);
  const std::size_t room = free - 2 * static_cast<std::size_t>(limits.cold_reads_in_flight);
  std::size_t kept = std::clamp<std::size_t>(room / 4, std::min<std::size_t>(4, room), 64);
  if (asked_folders > 0) kept = std::min(asked_folders, room);
  limits.max_open_folders = static_cast<int>(kept);
}

// The handles a run may plan with; throws when they are too few to start.
std::size_t FreeForSearch(std::size_t spare) {
  if (const Status enough = CheckFreeHandles(spare); !enough.ok()) {
    throw std::runtime_error(enough.message());
  }
  return OpenHandleLimit().free - spare;
}

}  // namespace

int OnlineCores() {
  const unsigned n = std::thread::hardware_concurrency();
  return n > 0 ? static_cast<int>(n) : 1;
}

Status CheckFreeHandles(std::size_t spare) {
  const HandleLimit handles = OpenHandleLimit();
  const std::size_t needed = spare + kLeastFreeHandles;
  if (handles.free >= needed) return Status::Success();
  return Status::Failure("Too few file handles to search: " + std::to_string(handles.free) +
                         " of the " + std::to_string(handles.limit) +
                         " this process may open (ulimit -n) are free, a search needs " +
                         std::to_string(needed));
}

void ChosenSearchEngine::SearchDir(const std::string& start_folder, bool subdirs) {
  EngineSetup& s = setup_;
  const std::size_t free = FreeForSearch(s.spare_handles);
  sequential_.reset();
  parallel_.reset();
  if (s.threads > 1) {
    LookAheadLimits limits = s.limits;
    limits.reads_in_flight = std::max(limits.reads_in_flight, s.threads);
    ShareHandles(free, std::min<std::size_t>(s.max_open_folders, 1 << 20), limits);
    parallel_ = std::make_unique<ParallelSearchEngine>(s.fs, s.criteria, s.sink, s.run, s.hooks,
                                                       s.make_content, limits, s.start_thread);
    parallel_->SetSkippedFiles(s.skipped);
    if (parallel_->SearchDir(start_folder, subdirs)) return;
    // Not one worker thread could be started: the one-thread walk does the run.
    parallel_.reset();
  }
  if (s.make_content && !content_) content_ = s.make_content();
  sequential_ =
      std::make_unique<SearchEngine>(s.fs, s.criteria, s.sink, s.run, s.hooks, content_.get());
  // Every folder kept open, and one more for the file being scanned (or for the folder
  // reopened while the one above it is left).
  const std::size_t asked =
      s.max_open_folders > 0 ? s.max_open_folders : FolderStack::kDefaultMaxOpen;
  sequential_->SetMaxOpenFolders(std::min(asked, free - 1));
  sequential_->SetSkippedFiles(s.skipped);
  sequential_->SearchDir(start_folder, subdirs);
}

const WalkProgress& ChosenSearchEngine::progress() const {
  if (sequential_) return sequential_->progress();
  return parallel_ ? parallel_->progress() : no_progress_;
}

}  // namespace krevona
