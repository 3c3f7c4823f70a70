// SPDX-License-Identifier: MIT
#include "search/parallel_engine.h"

#include "platform/path_delimiter.h"
#include "search/size_bound.h"

namespace krevona {

using ahead::Entry;
using ahead::Listing;
using ahead::Node;
using ahead::ScanState;

namespace {
bool IsDotOrDotDot(std::string_view name) { return name == "." || name == ".."; }

std::string_view Wrapped(std::string& buffer, std::string_view fragment) {
  buffer.assign("*");
  buffer.append(fragment);
  buffer.push_back('*');
  return buffer;
}

// One folder on the walk's path: where the walk is in its listing.
struct Frame {
  std::shared_ptr<Node> node;
  uint32_t next = 0;
  std::size_t path_length = 0;  // the length of the path before this folder's name
};
}  // namespace

void ParallelSearchEngine::PublishTexts(LookAhead& ahead) {
  if (published_.name == criteria_.NameText() &&
      published_.min_size == criteria_.MinSizeText() &&
      published_.max_size == criteria_.MaxSizeText() &&
      published_.exclude == criteria_.ExcludeText()) {
    return;
  }
  published_ = {std::string(criteria_.NameText()), std::string(criteria_.MinSizeText()),
                std::string(criteria_.MaxSizeText()), std::string(criteria_.ExcludeText()),
                published_.version + 1};
  ahead.Publish(published_);
}

void ParallelSearchEngine::SearchDir(const std::string& start_folder, bool subdirs) {
  progress_ = {};
  path_ = start_folder;
  published_ = {std::string(criteria_.NameText()), std::string(criteria_.MinSizeText()),
                std::string(criteria_.MaxSizeText()), std::string(criteria_.ExcludeText()), 1};
  LookAhead ahead(fs_, run_, hooks_, progress_, limits_, make_content_, subdirs);
  // Notes the workers on every way out of the run.
  struct NoteWorkers {
    int& used;
    const LookAhead& ahead;
    ~NoteWorkers() { used = ahead.workers(); }
  } note{workers_used_, ahead};
  const std::shared_ptr<Node> root = ahead.Start(start_folder, published_);
  entered_.clear();
  if (!ahead.WaitListed(*root)) return;
  entered_.insert(root->id);
  ++progress_.folders;
  std::vector<Frame> stack;
  stack.push_back({root, 0, path_.size()});
  auto leave = [&] {
    ahead.Release(*stack.back().node);
    path_.resize(stack.back().path_length);
    stack.pop_back();
  };
  while (!stack.empty()) {
    Frame& frame = stack.back();
    Node& node = *frame.node;
    const Listing& listing = *node.listing;
    if (frame.next >= listing.count) {
      if (node.list_error) std::rethrow_exception(node.list_error);
      leave();
      continue;
    }
    const uint32_t i = frame.next++;
    Entry& e = listing.entries[i];
    ++progress_.entries;
    progress_.current_folder = &path_;
    if (hooks_) hooks_->Pump(progress_);
    if (run_.Stopped()) return;
    const std::string_view name = listing.NameOf(i);
    if (IsDotOrDotDot(name)) continue;

    bool have_info = false;
    bool is_folder = e.kind == EntryKind::kFolder;
    if (e.kind == EntryKind::kLink || e.kind == EntryKind::kUnknown) {
      if (!ahead.WaitStat(node, i)) continue;  // vanished
      have_info = true;
      is_folder = e.info.is_folder;
    }
    if (is_folder) {
      if (!subdirs || !e.child) continue;
      // Cannot be listed, or walked already in this run (whichever link led there first):
      // passed over.
      if (!ahead.WaitListed(*e.child) || !entered_.insert(e.child->id).second) {
        // Its subfolders may be queued for listing: they are not needed now.
        ahead.Release(*e.child);
        continue;
      }
      const std::size_t length = path_.size();
      path_ += kPathDelimiter;
      path_.append(name);
      ++progress_.folders;
      stack.push_back({e.child, 0, length});
      continue;
    }
    // The texts may have changed in any pump, also while the walk waited.
    if (hooks_) PublishTexts(ahead);
    const bool listed_answer = e.name_match != 0 && e.name_version == published_.version;
    if (listed_answer ? e.name_match == 1
                      : !name_mask_.Matches(name, Wrapped(mask_, criteria_.NameText()))) {
      continue;
    }
    if (!have_info && !ahead.WaitStat(node, i)) continue;  // vanished before its stat
    CheckFile(ahead, node, i, e.info);
  }
}

bool ParallelSearchEngine::SizeFails(std::string_view min_text, std::string_view max_text,
                                     int64_t size) {
  if (!min_text.empty() && ParseSizeBound(min_text) > size) return true;
  if (!max_text.empty() && ParseSizeBound(max_text) < size) return true;
  return false;
}

void ParallelSearchEngine::CheckFile(LookAhead& ahead, Node& node, uint32_t i,
                                     const FileInfo& info) {
  const std::string_view name = node.listing->NameOf(i);
  if (SizeFails(criteria_.MinSizeText(), criteria_.MaxSizeText(), info.size)) return;
  if (std::string_view exclude = criteria_.ExcludeText(); !exclude.empty()) {
    if (exclude_mask_.Matches(name, Wrapped(mask_, exclude))) return;
  }
  if (make_content_) {
    const ScanState answer = ahead.WaitScan(node, i);
    if (answer == ScanState::kError) std::rethrow_exception(node.listing->entries[i].error);
    if (answer != ScanState::kMatch) return;  // not found, or the run was stopped
  }
  sink_.AddResultRow({name, path_, info.size, info.modified});
  ++progress_.hits;
}

}  // namespace krevona
