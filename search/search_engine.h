// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 Krevona File Finder developers
// The one-thread folder walk of a search run.
//
// SearchDir lists a folder in the file system's order, descends into each subfolder as
// it meets it (depth first, pre-order), and decides every file by the per-file rule
// (file_filter.h), appending a row to the sink for each that passes. The folders on the
// way down are kept on an explicit stack with a bounded number of open handles
// (FolderStack), and no folder is entered twice in one run, whichever link leads to it.
//
// The criteria are read through SearchCriteria for every file, so a front end whose
// fields change during a run (the window pumps its events inside the walk) affects the
// files examined afterwards. Errors that end a run propagate as exceptions carrying the
// user-facing message; rows appended before them stay in the sink.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "base/result_sink.h"
#include "platform/file_system.h"
#include "search/file_filter.h"
#include "search/folder_stack.h"
#include "search/run_control.h"
#include "search/run_hooks.h"

namespace krevona {

// The Path field as the walk takes it: one trailing delimiter removed, so "/" becomes
// "", which lists the root (on Windows "C:\" becomes "C:", which lists the root of C:).
std::string StartFolderFromField(std::string_view text);

class SearchEngine {
 public:
  SearchEngine(FileSystem& fs, SearchCriteria& criteria, ResultSink& sink, RunControl& run,
               RunHooks* hooks = nullptr, ContentTest* content = nullptr)
      : criteria_(criteria),
        sink_(sink),
        run_(run),
        hooks_(hooks),
        content_(content),
        folders_(fs) {}

  // The most folder handles a walk holds open at once (FolderStack::kDefaultMaxOpen
  // unless set). The rows do not depend on it.
  void SetMaxOpenFolders(std::size_t max_open) { folders_.SetMaxOpen(max_open); }
  // Files whose content cannot be read are reported there and passed over, instead of
  // ending the run (SkipOrRethrow); nullptr, the default, ends it.
  void SetSkippedFiles(SkippedFiles* skipped) { skipped_ = skipped; }

  // Walks start_folder (already without its trailing delimiter); returns when the walk is over
  // or stopped. Throws the run-ending errors, FolderError among them.
  void SearchDir(const std::string& start_folder, bool subdirs);

  const WalkProgress& progress() const { return progress_; }

 private:
  class Site;
  void Walk(bool subdirs);
  // Tells the content test of the files it will be asked about next, from entry (the one
  // Next gave last) on through the regular files that follow it in the listing; the
  // count of those that follow.
  std::size_t TellAhead(DirEntry& entry);

  SearchCriteria& criteria_;
  ResultSink& sink_;
  RunControl& run_;
  RunHooks* hooks_;
  ContentTest* content_;
  SkippedFiles* skipped_ = nullptr;
  WalkProgress progress_;
  FolderStack folders_;
  FileFilter filter_;
  FileInfo info_;  // the stat of the entry being examined
  std::string full_path_;
  std::string ahead_name_;  // the entry TellAhead told of first, kept while it peeks
};

}  // namespace krevona
