// SPDX-License-Identifier: MIT
// What the walk lends the per-file work of a run: its progress, the pump hook, the stop
// request, and the interface of the content test.
//
// Kept apart from the engine so that the content search and the front ends' progress
// displays depend on these few types, not on the whole walk.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/file_system.h"
#include "search/run_control.h"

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

// What a content scan may use of the run: the stop request and the pump.
class ScanContext {
 public:
  ScanContext(const RunControl& run, RunHooks* hooks, const WalkProgress& progress)
      : run_(run), hooks_(hooks), progress_(progress) {}
  bool Stopped() const { return run_.Stopped(); }
  void Pump() const {
    if (hooks_) hooks_->Pump(progress_);
  }

 private:
  const RunControl& run_;
  RunHooks* hooks_;
  const WalkProgress& progress_;
};

// The content test of the per-file check; absent in a name-only run.
class ContentTest {
 public:
  virtual ~ContentTest() = default;
  // True when the file passes. folder is the open listing that holds the entry `name`;
  // full_path is folder path + '/' + name, for messages.
  virtual bool FileMatchesContent(Folder& folder, std::string_view name,
                                  const std::string& full_path, const FileInfo& info,
                                  const ScanContext& context) = 0;
};

}  // namespace krevona
