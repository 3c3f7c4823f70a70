// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 Krevona File Finder developers
#include "search/search_engine.h"

#include <iterator>

#include "platform/path_delimiter.h"
#include "search/file_scan.h"

namespace krevona {

std::string StartFolderFromField(std::string_view text) {
  if (!text.empty() && IsPathDelimiter(text.back())) text.remove_suffix(1);
  return std::string(text);
}

// The entry on top of the folder stack, read from the disk as the rule asks.
class SearchEngine::Site final : public EntrySite {
 public:
  Site(SearchEngine& engine, std::string_view name, bool subdirs)
      : engine_(engine), name_(name), subdirs_(subdirs) {}

  const FileInfo* Stat() override {
    FileInfo& info = engine_.info_;
    if (!engine_.folders_.Top().Stat(name_, info)) return nullptr;
    if (size_seen_ >= 0) info.size = size_seen_;
    return &info;
  }
  bool ScansBeforeStat() override {
    return engine_.content_ && engine_.content_->TakesUnstattedFiles();
  }
  void OnFolder() override {
    // A folder that cannot be listed, or was entered already, is passed over.
    if (subdirs_ && engine_.folders_.Enter(name_)) ++engine_.progress_.folders;
  }
  bool ContentMatches(const FileInfo& info) override {
    SearchEngine& e = engine_;
    if (!e.content_) return true;
    e.full_path_.assign(e.folders_.path());
    e.full_path_ += kPathDelimiter;
    e.full_path_.append(name_);
    const ScanContext context(e.run_, e.hooks_, e.progress_);
    try {
      const bool found =
          e.content_->FileMatchesContent(e.folders_.Top(), name_, e.full_path_, info, context);
      if (found && info.size < 0) size_seen_ = e.content_->SizeSeen();
      return found;
    } catch (const FileOpenError& error) {
      // Opened before its stat: a file that is gone now is passed over as one that was
      // gone at its stat.
      if (info.size < 0 && !error.out_of_resources() && !Stat()) return false;
      SkipOrRethrow(std::current_exception(), e.skipped_);
      return false;
    } catch (...) {
      SkipOrRethrow(std::current_exception(), e.skipped_);
      return false;
    }
  }

 private:
  SearchEngine& engine_;
  std::string_view name_;
  bool subdirs_;
  int64_t size_seen_ = -1;  // the size a scan before the stat found
};

void SearchEngine::SearchDir(const std::string& start_folder, bool subdirs) {
  progress_ = {};
  // The handles are closed however the walk ends, a run-ending error included.
  struct CloseAll {
    FolderStack& folders;
    ~CloseAll() { folders.Clear(); }
  } close_all{folders_};
  if (!folders_.Start(start_folder)) return;
  ++progress_.folders;
  Walk(subdirs);
}

std::size_t SearchEngine::TellAhead(DirEntry& entry) {
  if (!content_) return 0;
  content_->DropAhead();
  if (entry.kind != EntryKind::kFile || !content_->TakesUnstattedFiles() ||
      !folders_.Top().BatchesFirstBlocks()) {
    return 0;
  }
  // The entry's name lives in the listing's buffer, which the peek may refill.
  ahead_name_.assign(entry.name);
  entry.name = ahead_name_;
  DirEntry next[kMostScannedAhead - 1];
  const std::size_t peeked = folders_.Peek(std::size(next), next);
  std::size_t files = 0;
  while (files < peeked && next[files].kind == EntryKind::kFile) ++files;
  // Only the files the rule will read before their stat, with the texts as they are now.
  std::string_view names[kMostScannedAhead];
  std::size_t count = 0;
  if (filter_.ReadsBeforeStat(criteria_, entry.name)) names[count++] = entry.name;
  for (std::size_t k = 0; k < files; ++k) {
    if (filter_.ReadsBeforeStat(criteria_, next[k].name)) names[count++] = next[k].name;
  }
  if (count > 0) {
    const ScanContext context(run_, hooks_, progress_);
    content_->WillScan(folders_.Top(), names, count, context);
  }
  return files;
}

void SearchEngine::Walk(bool subdirs) {
  DirEntry entry;
  // The entries after the current one that the content test was told of.
  std::size_t told = 0;
  while (!folders_.empty()) {
    if (!folders_.Next(entry)) {
      folders_.Leave();
      told = 0;
      continue;
    }
    ++progress_.entries;
    progress_.current_folder = &folders_.path();
    if (hooks_) hooks_->Pump(progress_);
    if (run_.Stopped()) return;
    if (told > 0) {
      --told;
    } else {
      told = TellAhead(entry);
    }
    Site site(*this, entry.name, subdirs);
    if (const FileInfo* info = filter_.Examine(criteria_, entry.name, entry.kind, site)) {
      sink_.AddResultRow({entry.name, folders_.path(), info->size, info->modified});
      ++progress_.hits;
    }
  }
}

}  // namespace krevona
