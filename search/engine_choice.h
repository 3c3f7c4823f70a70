// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 Krevona File Finder developers
// The one place where a front end's thread count picks the engine: one thread is the
// sequential walk (SearchEngine), more are the parallel search (ParallelSearchEngine),
// which gives the same result. When not one worker thread can be started, the parallel
// search gives way to the sequential walk.
//
// Handles: each run plans with the handles that are free when it starts (the process's
// limit, less those open), so that no engine ever meets a "Too many open files" of its
// own making and the result does not depend on how the threads meet. Below
// kLeastFreeHandles a run does not start.
#pragma once

#include <memory>
#include <string>

#include "base/status.h"
#include "search/parallel_engine.h"
#include "search/search_engine.h"

namespace krevona {

// The online cores, at least 1.
int OnlineCores();

// The fewest free handles a search runs with: the one-thread walk then keeps 7 folders
// open and the parallel search 3 workers.
inline constexpr std::size_t kLeastFreeHandles = 8;

// Fails, with a message for the user that names the limit, when fewer than
// kLeastFreeHandles handles beyond `spare` are free now.
Status CheckFreeHandles(std::size_t spare = 0);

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
  // The most folder handles a walk keeps open; 0 for each engine's default. Never more
  // than the free handles allow.
  std::size_t max_open_folders = 0;
  // Where files whose content cannot be read are reported, the run going on; nullptr:
  // such a file ends the run.
  SkippedFiles* skipped = nullptr;
  // Handles that the rest of the process may open while a run goes on (the window's own
  // files); the engines plan with the others.
  std::size_t spare_handles = 0;
  // Starts the parallel search's worker threads; empty for std::thread.
  ThreadStarter start_thread = nullptr;
};

class ChosenSearchEngine {
 public:
  explicit ChosenSearchEngine(EngineSetup setup) : setup_(std::move(setup)) {}

  // Throws the run-ending errors as SearchEngine::SearchDir does, and one that names the
  // limit when too few handles are free to start.
  void SearchDir(const std::string& start_folder, bool subdirs);
  const WalkProgress& progress() const;
  // The threads that read ahead in the last run: 0 for the sequential walk.
  int workers_used() const { return parallel_ ? parallel_->workers_used() : 0; }

 private:
  EngineSetup setup_;
  std::unique_ptr<ContentTest> content_;  // the sequential walk's
  std::unique_ptr<SearchEngine> sequential_;
  std::unique_ptr<ParallelSearchEngine> parallel_;
  WalkProgress no_progress_;  // before the first run
};

}  // namespace krevona
