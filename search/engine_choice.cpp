// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 Krevona File Finder developers
#include "search/engine_choice.h"

#include <algorithm>
#include <thread>

namespace krevona {

namespace {

// The handles of the process, and how the parallel search shares them: each worker may
// hold a folder and a file, and the folders kept open between units take a quarter of
// what is left (more save reopening folders: a 200,000-file content search reopened
// 27,000 with 8 kept, none with 64). The cold-cache workers are as many as a quarter
// of the handles allow, so that even `ulimit -n 64` leaves room for the rest.
void ShareHandles(std::size_t handle_limit, LookAheadLimits& limits) {
  const int by_handles = static_cast<int>(std::min<std::size_t>(handle_limit / 4, 1 << 10));
  limits.cold_reads_in_flight =
      std::max(limits.reads_in_flight, std::min(limits.cold_reads_in_flight, by_handles));
  const std::size_t for_workers = 2 * static_cast<std::size_t>(limits.cold_reads_in_flight);
  const std::size_t room = handle_limit > for_workers ? handle_limit - for_workers : 0;
  limits.max_open_folders = static_cast<int>(std::clamp<std::size_t>(room / 4, 4, 64));
}

}  // namespace

int OnlineCores() {
  const unsigned n = std::thread::hardware_concurrency();
  return n > 0 ? static_cast<int>(n) : 1;
}

ChosenSearchEngine::ChosenSearchEngine(EngineSetup s) {
  if (s.threads <= 1) {
    if (s.make_content) content_ = s.make_content();
    sequential_ =
        std::make_unique<SearchEngine>(s.fs, s.criteria, s.sink, s.run, s.hooks, content_.get());
    if (s.max_open_folders > 0) sequential_->SetMaxOpenFolders(s.max_open_folders);
    sequential_->SetSkippedFiles(s.skipped);
    return;
  }
  s.limits.reads_in_flight = std::max(s.limits.reads_in_flight, s.threads);
  ShareHandles(OpenHandleLimit(), s.limits);
  if (s.max_open_folders > 0) {
    const std::size_t bound = std::min<std::size_t>(s.max_open_folders, 1 << 20);
    s.limits.max_open_folders = static_cast<int>(bound);
  }
  parallel_ = std::make_unique<ParallelSearchEngine>(s.fs, s.criteria, s.sink, s.run, s.hooks,
                                                     std::move(s.make_content), s.limits);
  parallel_->SetSkippedFiles(s.skipped);
}

void ChosenSearchEngine::SearchDir(const std::string& start_folder, bool subdirs) {
  if (sequential_) {
    sequential_->SearchDir(start_folder, subdirs);
  } else {
    parallel_->SearchDir(start_folder, subdirs);
  }
}

const WalkProgress& ChosenSearchEngine::progress() const {
  return sequential_ ? sequential_->progress() : parallel_->progress();
}

}  // namespace krevona
