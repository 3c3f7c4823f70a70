// SPDX-License-Identifier: MIT
// The folder walk and the per-file check of a search run.
//
// SearchDir lists a folder in the file system's order, descends into each subfolder as
// it meets it (depth first, pre-order), tests file names against the name mask and
// hands the survivors to CheckFile, which applies the size bounds, the exclusion mask
// and the content test, then appends a row to the sink. The folders on the way down
// are kept on an explicit stack with a bounded number of open handles (FolderStack),
// and no folder is entered twice in one run, whichever link leads to it.
//
// The criteria are read through SearchCriteria for every file, so a front end whose
// fields change during a run (the window pumps its events inside the walk) affects the
// files examined afterwards. Errors that end a run propagate as exceptions carrying the
// user-facing message; rows appended before them stay in the sink.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/file_system.h"
#include "base/result_sink.h"
#include "search/folder_stack.h"
#include "search/name_mask.h"
#include "search/run_control.h"
#include "search/run_hooks.h"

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

// The Path field as the walk takes it: one trailing '/' removed, so "/" becomes "",
// which lists the root.
std::string StartFolderFromField(std::string_view text);

class SearchEngine {
 public:
  SearchEngine(FileSystem& fs, SearchCriteria& criteria, ResultSink& sink, RunControl& run,
               RunHooks* hooks = nullptr, ContentTest* content = nullptr)
      : criteria_(criteria), sink_(sink), run_(run), hooks_(hooks), content_(content),
        folders_(fs) {}

  // The most folder handles a walk holds open at once (FolderStack::kDefaultMaxOpen
  // unless set). The rows do not depend on it.
  void SetMaxOpenFolders(std::size_t max_open) { folders_.SetMaxOpen(max_open); }

  // Walks start_folder (already without its trailing '/'); returns when the walk is over
  // or stopped. Throws the run-ending errors, FolderError among them.
  void SearchDir(const std::string& start_folder, bool subdirs);

  const WalkProgress& progress() const { return progress_; }

 private:
  void Walk(bool subdirs);
  void CheckFile(Folder& folder, std::string_view name, const std::string& path,
                 const FileInfo& info);
  bool SizeFails(std::string_view min_text, std::string_view max_text, int64_t size);

  SearchCriteria& criteria_;
  ResultSink& sink_;
  RunControl& run_;
  RunHooks* hooks_;
  ContentTest* content_;
  WalkProgress progress_;
  FolderStack folders_;
  CachedMask name_mask_;
  CachedMask exclude_mask_;
  std::string mask_;       // "*" + field + "*", rebuilt in place for every file
  std::string full_path_;
};

}  // namespace krevona
