// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 Krevona File Finder developers
// The one place where a front end's thread count picks the engine: one thread is the
// sequential walk (SearchEngine), more are the parallel search (ParallelSearchEngine),
// which gives the same result.
#pragma once

#include <memory>
#include <string>

#include "search/parallel_engine.h"
#include "search/search_engine.h"

namespace krevona {

// The online cores, at least 1.
int OnlineCores();

struct EngineSetup {
  FileSystem& fs;
  SearchCriteria& criteria;
  ResultSink& sink;
  RunControl& run;
  RunHooks* hooks = nullptr;
  // Makes a content test; empty in a name-only run. The sequential walk makes one, the
  // parallel search one per worker.
  ContentTestFactory make_content;
  int threads = 1;         // 1: the sequential walk
  LookAheadLimits limits;  // the parallel search's bounds; it runs at least `threads` workers
  // The most folder handles a walk keeps open; 0 for each engine's default.
  std::size_t max_open_folders = 0;
  // Where files whose content cannot be read are reported, the run going on; nullptr:
  // such a file ends the run.
  SkippedFiles* skipped = nullptr;
};

class ChosenSearchEngine {
 public:
  explicit ChosenSearchEngine(EngineSetup setup);

  void SearchDir(const std::string& start_folder, bool subdirs);
  const WalkProgress& progress() const;
  // The threads that read ahead in the last run: 0 for the sequential walk.
  int workers_used() const { return parallel_ ? parallel_->workers_used() : 0; }

 private:
  std::unique_ptr<ContentTest> content_;  // the sequential walk's
  std::unique_ptr<SearchEngine> sequential_;
  std::unique_ptr<ParallelSearchEngine> parallel_;
};

}  // namespace krevona
