// SPDX-License-Identifier: MIT
#include "search/search_engine.h"

#include "search/size_bound.h"

namespace krevona {

std::string StartFolderFromField(std::string_view text) {
  if (!text.empty() && text.back() == '/') text.remove_suffix(1);
  return std::string(text);
}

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

namespace {
bool IsDotOrDotDot(std::string_view name) {
  return name == "." || name == "..";
}
// Masks as the form builds them: the fragment matches anywhere in the name.
std::string_view Wrapped(std::string& buffer, std::string_view fragment) {
  buffer.assign("*");
  buffer.append(fragment);
  buffer.push_back('*');
  return buffer;
}
}  // namespace

void SearchEngine::Walk(bool subdirs) {
  DirEntry entry;
  FileInfo info;
  while (!folders_.empty()) {
    if (!folders_.Next(entry)) {
      folders_.Leave();
      continue;
    }
    ++progress_.entries;
    progress_.current_folder = &folders_.path();
    if (hooks_) hooks_->Pump(progress_);
    if (run_.Stopped()) return;
    if (IsDotOrDotDot(entry.name)) continue;

    Folder& folder = folders_.Top();
    bool have_info = false;
    bool is_folder = entry.kind == EntryKind::kFolder;
    if (entry.kind == EntryKind::kLink || entry.kind == EntryKind::kUnknown) {
      if (!folder.Stat(entry.name, info)) continue;  // vanished
      have_info = true;
      is_folder = info.is_folder;
    }
    if (is_folder) {
      // A folder that cannot be listed, or was entered already, is passed over.
      if (subdirs && folders_.Enter(entry.name)) ++progress_.folders;
      continue;
    }
    if (!name_mask_.Matches(entry.name, Wrapped(mask_, criteria_.NameText()))) continue;
    if (!have_info && !folder.Stat(entry.name, info)) continue;  // vanished before its stat
    CheckFile(folder, entry.name, folders_.path(), info);
  }
}

bool SearchEngine::SizeFails(std::string_view min_text, std::string_view max_text,
                             int64_t size) {
  if (!min_text.empty() && ParseSizeBound(min_text) > size) return true;
  if (!max_text.empty() && ParseSizeBound(max_text) < size) return true;
  return false;
}

void SearchEngine::CheckFile(Folder& folder, std::string_view name, const std::string& path,
                             const FileInfo& info) {
  if (SizeFails(criteria_.MinSizeText(), criteria_.MaxSizeText(), info.size)) return;
  if (std::string_view exclude = criteria_.ExcludeText(); !exclude.empty()) {
    if (exclude_mask_.Matches(name, Wrapped(mask_, exclude))) return;
  }
  if (content_) {
    full_path_.assign(path);
    full_path_ += '/';
    full_path_.append(name);
    const ScanContext context(run_, hooks_, progress_);
    if (!content_->FileMatchesContent(folder, name, full_path_, info, context)) return;
  }
  sink_.AddResultRow({name, path, info.size, info.modified});
  ++progress_.hits;
}

}  // namespace krevona
