// SPDX-License-Identifier: MIT
// The folder walk and the per-file check of a search run.
//
// SearchDir lists a folder in the file system's order, descends into each subfolder as
// it meets it (depth first, pre-order), tests file names against the name mask and
// hands the survivors to CheckFile, which applies the size bounds, the exclusion mask
// and the content test, then appends a row to the sink.
//
// The criteria are read through SearchCriteria for every file, so a front end whose
// fields change during a run (the window pumps its events inside the walk) affects the
// files examined afterwards. Errors that end a run propagate as exceptions carrying the
// user-facing message; rows appended before them stay in the sink.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/file_system.h"
#include "base/result_sink.h"
#include "search/name_mask.h"
#include "search/run_control.h"

namespace krevona {

// The four form fields that are read afresh for every file. Views stay valid until the
// next call of RunHooks::Pump.
class SearchCriteria {
 public:
  virtual ~SearchCriteria() = default;
  virtual std::string_view NameText() = 0;     // "File name"
  virtual std::string_view MinSizeText() = 0;  // smallest size
  virtual std::string_view MaxSizeText() = 0;  // largest size
  virtual std::string_view ExcludeText() = 0;  // "Exclude names"
};

// Fixed criteria, for the command line and for tests.
class FixedCriteria final : public SearchCriteria {
 public:
  std::string name, min_size, max_size, exclude;
  std::string_view NameText() override { return name; }
  std::string_view MinSizeText() override { return min_size; }
  std::string_view MaxSizeText() override { return max_size; }
  std::string_view ExcludeText() override { return exclude; }
};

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

// The Path field as the walk takes it: one trailing '/' removed, so "/" becomes "",
// which lists the root.
std::string StartFolderFromField(std::string_view text);

class SearchEngine {
 public:
  SearchEngine(FileSystem& fs, SearchCriteria& criteria, ResultSink& sink, RunControl& run,
               RunHooks* hooks = nullptr, ContentTest* content = nullptr)
      : fs_(fs), criteria_(criteria), sink_(sink), run_(run), hooks_(hooks), content_(content) {}

  // Walks start_folder (already without its trailing '/'); returns when the walk is over
  // or stopped. Throws the run-ending errors.
  void SearchDir(const std::string& start_folder, bool subdirs);

  const WalkProgress& progress() const { return progress_; }

 private:
  void Walk(Folder& folder, std::string& path, bool subdirs);
  void CheckFile(Folder& folder, std::string_view name, const std::string& path,
                 const FileInfo& info);
  bool SizeFails(std::string_view min_text, std::string_view max_text, int64_t size);

  FileSystem& fs_;
  SearchCriteria& criteria_;
  ResultSink& sink_;
  RunControl& run_;
  RunHooks* hooks_;
  ContentTest* content_;
  WalkProgress progress_;
  std::vector<FolderId> ancestors_;
  CachedMask name_mask_;
  CachedMask exclude_mask_;
  std::string mask_;       // "*" + field + "*", rebuilt in place for every file
  std::string full_path_;
};

}  // namespace krevona
