// SPDX-License-Identifier: MIT
#include "search/engine_choice.h"

#include <algorithm>
#include <thread>

namespace krevona {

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
  if (s.max_open_folders > 0) {
    const std::size_t bound = std::min<std::size_t>(s.max_open_folders, 1 << 20);
    s.limits.max_open_folders = static_cast<int>(bound);
  }
  s.limits.reads_in_flight = std::max(s.limits.reads_in_flight, s.threads);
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
