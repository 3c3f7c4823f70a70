// SPDX-License-Identifier: MIT
#include "search/engine_choice.h"

#include <algorithm>
#include <thread>

namespace krevona {

namespace {

// Folder handles the parallel search keeps open between its units. More save reopening
// folders (a 200,000-file content search reopened 27,000 with 8, none with 64); the
// bound leaves three quarters of the process's handles to the rest, and each worker
// may hold a folder and a file beyond those kept.
int KeptFolderBound(std::size_t handle_limit, int workers) {
  const std::size_t budget = handle_limit / 4;
  const std::size_t for_workers = 2 * static_cast<std::size_t>(workers);
  const std::size_t room = budget > for_workers ? budget - for_workers : 0;
  return static_cast<int>(std::clamp<std::size_t>(room, 4, 64));
}

}  // namespace

int OnlineCores() {
  const unsigned n = std::thread::hardware_concurrency();
  return n > 0 ? static_cast<int>(n) : 1;
}

ChosenSearchEngine::ChosenSearchEngine(EngineSetup s) {
  if (s.threads <= 1) {
    if (s.make_content) content_ = s.make_content();
    sequential_ = std::make_unique<SearchEngine>(s.fs, s.criteria, s.sink, s.run, s.hooks,
                                                 content_.get());
    if (s.max_open_folders > 0) sequential_->SetMaxOpenFolders(s.max_open_folders);
    return;
  }
  s.limits.reads_in_flight = std::max(s.limits.reads_in_flight, s.threads);
  if (s.max_open_folders > 0) {
    const std::size_t bound = std::min<std::size_t>(s.max_open_folders, 1 << 20);
    s.limits.max_open_folders = static_cast<int>(bound);
  } else {
    s.limits.max_open_folders = KeptFolderBound(OpenHandleLimit(), s.limits.reads_in_flight);
  }
  parallel_ = std::make_unique<ParallelSearchEngine>(s.fs, s.criteria, s.sink, s.run, s.hooks,
                                                     std::move(s.make_content), s.limits);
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
