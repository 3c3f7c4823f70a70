// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 Krevona File Finder developers
#include "search/parallel_engine.h"

#include "platform/path_delimiter.h"
#include "search/file_scan.h"

namespace krevona {

using ahead::Entry;
using ahead::Listing;
using ahead::Node;
using ahead::ScanState;

namespace {
// One folder on the walk's path: where the walk is in its listing.
struct Frame {
  std::shared_ptr<Node> node;
  uint32_t next = 0;
  std::size_t path_length = 0;  // the length of the path before this folder's name
};
}  // namespace

// Entry i of a listed node, answered from what the workers prepared.
class ParallelSearchEngine::Site final : public EntrySite {
 public:
  Site(ParallelSearchEngine& engine, LookAhead& ahead, std::vector<Frame>& stack, uint32_t i,
       std::string_view name, bool subdirs)
      : engine_(engine),
        ahead_(ahead),
        stack_(stack),
        node_(*stack.back().node),
        entry_(node_.listing->entries[i]),
        i_(i),
        name_(name),
        subdirs_(subdirs) {}

  const FileInfo* Stat() override {
    if (!ahead_.WaitStat(node_, i_)) return nullptr;
    if (size_seen_ < 0) return &entry_.info;
    // Read before its stat: the row has the size the scan found, as in the one-thread walk.
    row_info_ = entry_.info;
    row_info_.size = size_seen_;
    return &row_info_;
  }
  bool ScansBeforeStat() override { return ahead_.ScansUnstatted(); }
  void OnFolder() override {
    ParallelSearchEngine& e = engine_;
    const std::shared_ptr<Node>& child = entry_.child;
    if (!subdirs_ || !child) return;
    // Cannot be listed, or walked already in this run (whichever link led there first):
    // passed over.
    if (!ahead_.WaitListed(*child) || !e.entered_.insert(child->id).second) {
      // Its subfolders may be queued for listing: they are not needed now.
      ahead_.Release(*child);
      return;
    }
    const std::size_t length = e.path_.size();
    e.path_ += kPathDelimiter;
    e.path_.append(name_);
    ++e.progress_.folders;
    stack_.push_back({child, 0, length});
  }
  std::optional<bool> KnownNameAnswer() override {
    // The texts may have changed in any pump, also while the walk waited.
    if (engine_.hooks_) engine_.PublishTexts(ahead_);
    if (entry_.name_match == 0 || entry_.name_version != engine_.published_.version) {
      return std::nullopt;
    }
    return entry_.name_match == 2;
  }
  bool ContentMatches(const FileInfo& info) override {
    if (!engine_.make_content_) return true;
    const ScanState answer = ahead_.WaitScan(node_, i_);
    if (answer == ScanState::kError) {
      if (info.size < 0 && GoneBeforeItsStat()) return false;
      SkipOrRethrow(entry_.error, engine_.skipped_);
      return false;
    }
    if (answer == ScanState::kMatch) size_seen_ = entry_.size_seen;
    return answer == ScanState::kMatch;  // not kNoMatch, nor kNone for a stopped run
  }

 private:
  // A file opened before its stat that could not be opened and is gone now: passed over
  // as one that was gone at its stat.
  bool GoneBeforeItsStat() {
    try {
      std::rethrow_exception(entry_.error);
    } catch (const FileOpenError& error) {
      return !error.out_of_resources() && !Stat();
    } catch (...) {
      return false;
    }
  }

  ParallelSearchEngine& engine_;
  LookAhead& ahead_;
  std::vector<Frame>& stack_;
  Node& node_;
  Entry& entry_;
  uint32_t i_;
  std::string_view name_;
  bool subdirs_;
  int64_t size_seen_ = -1;  // the size a scan before the stat found
  FileInfo row_info_;       // the stat with that size
};

void ParallelSearchEngine::PublishTexts(LookAhead& ahead) {
  if (published_.SameAs(criteria_)) return;
  published_ = CriteriaTexts::From(criteria_, published_.version + 1);
  ahead.Publish(published_);
}

bool ParallelSearchEngine::SearchDir(const std::string& start_folder, bool subdirs) {
  progress_ = {};
  path_ = start_folder;
  published_ = CriteriaTexts::From(criteria_, 1);
  LookAhead ahead(fs_, run_.stop(), hooks_, progress_, limits_, make_content_, subdirs,
                  start_thread_);
  // Notes the workers on every way out of the run.
  struct NoteWorkers {
    int& used;
    const LookAhead& ahead;
    ~NoteWorkers() { used = ahead.workers(); }
  } note{workers_used_, ahead};
  const std::shared_ptr<Node> root = ahead.Start(start_folder, published_);
  if (ahead.workers() == 0) return false;
  entered_.clear();
  if (!ahead.WaitListed(*root)) return true;
  entered_.insert(root->id);
  ++progress_.folders;
  std::vector<Frame> stack;
  stack.push_back({root, 0, path_.size()});
  while (!stack.empty()) {
    Frame& frame = stack.back();
    Node& node = *frame.node;
    const Listing& listing = *node.listing;
    if (frame.next >= listing.count) {
      if (node.list_error) std::rethrow_exception(node.list_error);
      ahead.Release(node);
      path_.resize(frame.path_length);
      stack.pop_back();
      continue;
    }
    const uint32_t i = frame.next++;
    ++progress_.entries;
    progress_.current_folder = &path_;
    if (hooks_) hooks_->Pump(progress_);
    if (run_.Stopped()) return true;
    const std::string_view name = listing.NameOf(i);
    Site site(*this, ahead, stack, i, name, subdirs);
    if (const FileInfo* info = filter_.Examine(criteria_, name, listing.entries[i].kind, site)) {
      sink_.AddResultRow({name, path_, info->size, info->modified});
      ++progress_.hits;
    }
  }
  return true;
}

}  // namespace krevona
