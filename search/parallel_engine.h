// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 Krevona File Finder developers
// The search run on several threads, with the result of the one-thread walk.
//
// One thread walks the tree in the same order as SearchEngine and commits rows; it
// takes the folder listings, stats and content answers that the look-ahead's workers
// prepared for it (see look_ahead.h) instead of reading the disk. Because the walk
// itself is sequential, the rows, their order, the error that ends a run and the rows
// before it are those of SearchEngine on a tree that does not change during the run;
// a stop leaves a prefix of them.
//
// Each file is decided by the per-file rule (file_filter.h) with the criteria texts read
// when the walk reaches it, as in SearchEngine; the workers only ever work from an older
// copy, and only to save time.
#pragma once

#include <string>
#include <unordered_set>
#include <vector>

#include "search/file_filter.h"
#include "search/look_ahead.h"
#include "search/search_engine.h"

namespace krevona {

class ParallelSearchEngine {
 public:
  // content is the walk's own content test (its answers come from make_content's copies,
  // one per worker); both are empty in a name-only run.
  // start_thread starts the workers (empty for std::thread).
  ParallelSearchEngine(FileSystem& fs, SearchCriteria& criteria, ResultSink& sink, RunControl& run,
                       RunHooks* hooks, ContentTestFactory make_content,
                       const LookAheadLimits& limits, ThreadStarter start_thread = {})
      : fs_(fs),
        criteria_(criteria),
        sink_(sink),
        run_(run),
        hooks_(hooks),
        make_content_(std::move(make_content)),
        limits_(limits),
        start_thread_(std::move(start_thread)) {}

  // As SearchEngine::SetSkippedFiles.
  void SetSkippedFiles(SkippedFiles* skipped) { skipped_ = skipped; }

  // As SearchEngine::SearchDir; it searches with the workers that could be started.
  // Returns false, having read and committed nothing, when not one could.
  bool SearchDir(const std::string& start_folder, bool subdirs);

  const WalkProgress& progress() const { return progress_; }
  // The worker threads the last run started.
  int workers_used() const { return workers_used_; }

 private:
  class Site;
  // Hands the texts to the workers when they differ from what they have.
  void PublishTexts(LookAhead& ahead);

  FileSystem& fs_;
  SearchCriteria& criteria_;
  ResultSink& sink_;
  RunControl& run_;
  RunHooks* hooks_;
  ContentTestFactory make_content_;
  LookAheadLimits limits_;
  SkippedFiles* skipped_ = nullptr;
  ThreadStarter start_thread_;
  WalkProgress progress_;
  int workers_used_ = 0;
  CriteriaTexts published_;
  FileFilter filter_;
  std::string path_;
  std::unordered_set<FolderId, FolderIdHash> entered_;  // no folder is walked twice
};

}  // namespace krevona
