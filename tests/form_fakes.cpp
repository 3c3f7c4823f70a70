// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 Krevona File Finder developers
#include "tests/form_fakes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <iterator>
#include <utility>

#include "platform/path_delimiter.h"
#include "tests/fixed_clock.h"

namespace krevona::testing {

namespace {
// ShowButton picks the text by the numeric value of form::Button, so the order here must match the
// enum and a new button needs its text here.
const char* const kButtons[] = {"Find", "Stop"};
}  // namespace

void FakeView::Edit(form::Field field, const std::string& text) { SetFieldText(field, text); }

// Counts rows by grid_rows, not by the form's own total, so a missing or extra notification shows
// up as missing or extra texts. A blank grid still gives one text, that of its single row.
std::vector<std::string> FakeView::Column(int column) const {
  std::vector<std::string> texts;
  if (!form) return texts;
  for (int row = 0; row < grid_rows; ++row) texts.push_back(form->rows().CellText(row, column));
  return texts;
}

std::vector<std::string> FakeView::TakeCalls() { return std::exchange(calls, {}); }

// The grid's own count must follow from the notifications alone, as an owner-data
// list's does; every notification is checked against the rows it reports.
void FakeView::RowsReset() {
  calls.emplace_back("reset");
  // An emptied grid keeps one blank row, so the count restarts at 1, not 0.
  grid_rows = 1;
}

void FakeView::BlankRowFilled() {
  calls.emplace_back("filled");
  // The count stays as it is: the blank row becomes the first result. Five files shown as "filled"
  // and then "appended 1+4" end at 5.
  EXPECT_EQ(grid_rows, 1);
}

void FakeView::RowsAppended(int first, int count) {
  calls.push_back("appended " + std::to_string(first) + "+" + std::to_string(count));
  EXPECT_EQ(first, grid_rows) << "rows are appended below the others";
  EXPECT_GT(count, 0);
  grid_rows = first + count;
}

void FakeView::RowsReordered() { calls.emplace_back("reordered"); }

void FakeView::RowRemoved(int row) {
  calls.push_back("removed " + std::to_string(row));
  EXPECT_GE(row, 0);
  EXPECT_LT(row, grid_rows);
  // Removing the only row leaves 0 here; the blank row returns with RowsReset.
  --grid_rows;
}

form::ErrorChoice FakeView::ShowErrorBox(std::string_view title, std::string_view text) {
  EXPECT_EQ(title, "Krevona File Finder");
  calls.push_back("error box: " + std::string(text));
  return error_choice;
}

void FakeView::ShowWarningBox(std::string_view title, std::string_view text) {
  EXPECT_EQ(title, "Krevona File Finder");
  calls.push_back("warning: " + std::string(text));
}

void FakeView::EndProgram() { calls.emplace_back("end"); }

// A field not set yet reads as empty, and reading it adds no entry to the map.
std::string FakeView::FieldText(form::Field field) const {
  const auto it = fields.find(field);
  return it == fields.end() ? std::string() : it->second;
}

void FakeView::SetFieldText(form::Field field, std::string_view text) {
  // The text is stored before the form is told, so a handler that reads the field back gets the
  // new text, already changed by `shows`. The form's own writes are reported like the user's.
  fields[field] = shows ? shows(text) : std::string(text);
  if (form) form->FieldEdited(field);
}

bool FakeView::IsChecked(form::Check box) const {
  const auto it = checks.find(box);
  return it != checks.end() && it->second;
}

void FakeView::ShowButton(form::Button button, bool shown) {
  calls.push_back(std::string(shown ? "show " : "hide ") + kButtons[static_cast<int>(button)]);
  (button == form::Button::kFind ? find_shown : stop_shown) = shown;
}

void FakeView::SetStatusText(form::StatusPanel panel, std::string_view text) {
  // The panel's value is also the index into the two-element `status`, so it has to be 0 or 1.
  const int i = static_cast<int>(panel);
  calls.push_back("status " + std::to_string(i) + ": " + std::string(text));
  status[i] = std::string(text);
}

void FakeView::SetCurrentRow(int row) {
  calls.push_back("current " + std::to_string(row));
  current = row;
  // Moving the current row drops a wider selection. Both ends of the range are included, so {row,
  // row} is one row.
  selection = {row, row};
}

std::optional<std::string> FakeView::AskFolder() {
  calls.emplace_back("ask folder");
  return folder_answer;
}

std::optional<form::SaveAnswer> FakeView::AskSaveFile() {
  calls.emplace_back("ask save");
  return save_answer;
}

void FakeView::PumpMessages() {
  // Counted before the hook runs, so the hook finds its own pass in the count.
  ++pumps;
  if (on_pump) on_pump();
}

void ManualJobRunner::Start(std::function<void()> job, std::function<void()> done) {
  // Busy looks at done_ alone: a job that has run but is not yet finished still blocks the next
  // one.
  EXPECT_FALSE(Busy()) << "one job at a time";
  job_ = std::move(job);
  done_ = std::move(done);
  ++started;
}

void ManualJobRunner::Abandon() {
  // Does nothing if the job already ran. Clearing done_ afterwards ends Busy without calling the
  // form back.
  RunJob();
  done_ = nullptr;
}

void ManualJobRunner::RunJob() {
  // The job is taken out of job_ before it runs, so a second RunJob does nothing and Finish can
  // tell that it ran.
  if (const std::function<void()> job = std::exchange(job_, nullptr)) job();
}

void ManualJobRunner::Finish() {
  ASSERT_FALSE(job_) << "the job ends before its end is reported";
  // done_ is emptied before the call, so Busy is already false inside it and the callback may
  // start another job.
  if (const std::function<void()> done = std::exchange(done_, nullptr)) done();
}

void FakeDesktop::OpenWithShell(const std::string& path) { calls.push_back("open " + path); }

void FakeDesktop::RevealInExplorer(const std::string& path) { calls.push_back("reveal " + path); }

namespace {
std::string FilesCall(const std::string& what, const std::string& folder,
                      const std::vector<std::string>& names) {
  std::string call = what + " files " + folder + ":";
  // A space goes before the first name and a bar before the others: "copy", "mem" and {"a", "b"}
  // give "copy files mem: a|b".
  for (std::size_t i = 0; i < names.size(); ++i) call += (i ? "|" : " ") + names[i];
  return call;
}
}  // namespace

Status FakeDesktop::CopyFilesToClipboard(const std::string& folder,
                                         const std::vector<std::string>& names) {
  calls.push_back(FilesCall("copy", folder, names));
  return copy_files_result;
}

Status FakeDesktop::DragFilesOut(const std::string& folder, const std::vector<std::string>& names) {
  calls.push_back(FilesCall("drag", folder, names));
  // Shares its result with the clipboard copy, so setting a failure for one sets it for both.
  return copy_files_result;
}

Result<form::Trashed> FakeDesktop::DeleteToRecycleBin(const std::string& path) {
  // Logged before the outcome is chosen, so refused attempts appear too. A path in both lists
  // counts as refused.
  calls.push_back("trash " + path);
  if (const auto refused = trash_refuses.find(path); refused != trash_refuses.end())
    return Status::Failure(refused->second, path);
  if (std::find(trash_gone.begin(), trash_gone.end(), path) != trash_gone.end())
    return form::Trashed::kAlreadyGone;
  return form::Trashed::kMoved;
}

void FakeDesktop::CopyTextToClipboard(std::string_view text) {
  calls.push_back("text " + std::string(text));
}

Status FakeDesktop::RegisterFolderVerb() {
  calls.emplace_back("verb");
  return verb_result;
}

// A byte string read from its start.
class MemoryReader final : public FileReader {
 public:
  // Holds a view, not a copy: the entry's content must stay in place while the reader is in use.
  explicit MemoryReader(std::string_view content) : content_(content) {}
  std::ptrdiff_t Read(void* buf, std::size_t n) override {
    // at_ stays within the content, so the subtraction cannot wrap. Ten bytes read four at a time
    // give 4, 4, 2 and then 0 at the end.
    const std::size_t count = std::min(n, content_.size() - at_);
    std::memcpy(buf, content_.data() + at_, count);
    at_ += count;
    return static_cast<std::ptrdiff_t>(count);
  }
  // The length of the content, which differs from Stat's size for a file made by FileOfSize: that
  // one has no content, whatever its size.
  int64_t Size() override { return static_cast<int64_t>(content_.size()); }

 private:
  std::string_view content_;
  std::size_t at_ = 0;
};

class MemoryFolder final : public Folder {
 public:
  MemoryFolder(MemoryFileSystem& fs, std::string path, uint64_t id)
      : fs_(fs), path_(std::move(path)), id_(id) {}

  bool Next(DirEntry& entry) override {
    const std::vector<MemoryFileSystem::Entry>& entries = fs_.folders_.at(path_);
    if (next_ >= entries.size()) return false;
    // The count runs on across folders and runs, and moves only while a hook is set. The hook
    // comes before the entry is handed out: stopping at 20 leaves 19 handed out.
    if (fs_.on_entry) fs_.on_entry(++fs_.entries);
    // Taken after the hook, since a hook that adds files to this folder may move the vector's
    // elements.
    const MemoryFileSystem::Entry& e = entries[next_++];
    entry.name = e.name;
    entry.kind = e.folder ? EntryKind::kFolder : EntryKind::kFile;
    return true;
  }
  bool Stat(std::string_view name, FileInfo& info) override {
    const MemoryFileSystem::Entry* e = Find(name);
    if (!e) return false;
    info = {};
    info.is_folder = e->folder;
    info.is_regular = !e->folder;
    info.size = e->size;
    info.modified = kMemoryFileDate;
    return true;
  }
  Result<std::unique_ptr<Folder>> OpenSub(std::string_view name) override {
    return fs_.OpenFolder(path_ + kPathDelimiterText + std::string(name));
  }
  Result<std::unique_ptr<FileReader>> OpenFile(std::string_view name) override {
    // Matched by bare name, so a refusal applies in every folder, and is checked before the file
    // is looked up.
    if (const auto refused = fs_.open_errors.find(std::string(name));
        refused != fs_.open_errors.end())
      return Status::Failure(refused->second);
    const MemoryFileSystem::Entry* e = Find(name);
    if (!e) return Status::Failure("No such file");
    return std::unique_ptr<FileReader>(std::make_unique<MemoryReader>(e->content));
  }
  FolderId Id() const override { return {7, id_}; }

 private:
  const MemoryFileSystem::Entry* Find(std::string_view name) const {
    for (const MemoryFileSystem::Entry& e : fs_.folders_.at(path_)) {
      if (e.name == name) return &e;
    }
    return nullptr;
  }

  MemoryFileSystem& fs_;
  std::string path_;
  uint64_t id_;
  std::size_t next_ = 0;
};

std::string MemoryFileSystem::Path(const std::string& relative) {
  std::string path = kRoot;
  path += kPathDelimiterText;
  for (char c : relative) path += c == '/' ? std::string(kPathDelimiterText) : std::string(1, c);
  return path;
}

// Makes the folder's list but does not list the folder in its parent; Add does that.
std::vector<MemoryFileSystem::Entry>& MemoryFileSystem::FolderAt(const std::string& path) {
  return folders_[path];
}

void MemoryFileSystem::Add(const std::string& relative, Entry entry) {
  FolderAt(kRoot);
  std::string folder = kRoot;
  std::size_t start = 0;
  // Each turn handles one folder on the way. "sub/deeper/three.txt" passes "sub" and "deeper",
  // leaving `start` at "three.txt".
  for (std::size_t slash; (slash = relative.find('/', start)) != std::string::npos;
       start = slash + 1) {
    const std::string name = relative.substr(start, slash - start);
    std::vector<Entry>& parent = FolderAt(folder);
    folder += kPathDelimiterText + name;
    // Must be asked before FolderAt creates the key; otherwise the folder would never be listed in
    // its parent.
    if (!folders_.contains(folder)) {
      parent.push_back({name, true, {}, 0});
      FolderAt(folder);
    }
  }
  entry.name = relative.substr(start);
  FolderAt(folder).push_back(std::move(entry));
}

void MemoryFileSystem::File(const std::string& relative, const std::string& content) {
  Add(relative, {{}, false, content, static_cast<int64_t>(content.size())});
}

void MemoryFileSystem::FileOfSize(const std::string& relative, int64_t size) {
  Add(relative, {{}, false, {}, size});
}

Result<std::unique_ptr<Folder>> MemoryFileSystem::OpenFolder(const std::string& path) {
  const auto it = folders_.find(path);
  if (it == folders_.end()) return Status::Failure("No such file or directory", path);
  // The position among the sorted paths: distinct for each folder, and the same at every opening
  // as long as no folder is added in between.
  const auto id = static_cast<uint64_t>(std::distance(folders_.begin(), it));
  return std::unique_ptr<Folder>(std::make_unique<MemoryFolder>(*this, path, id));
}

FormRig::FormRig(RigOptions options) {
  // Static because the form keeps only a pointer to it through the setup, beyond this constructor.
  static const FixedClock kStill;
  form::FormSetup setup;
  setup.file_system = &fs;
  setup.clock = options.clock ? options.clock : &kStill;
  setup.file_writer = options.writer;
  setup.separators = options.separators;
  Result<std::unique_ptr<CodePage>> page = OpenCodePage("1252");
  // A failure is recorded and construction goes on, as gtest's ASSERT macros cannot be used in a
  // constructor.
  EXPECT_TRUE(page.ok()) << page.message();
  if (page.ok()) setup.code_page = std::move(page).value();
  setup.search_threads = 1;
  setup.job_runner = options.job_runner;
  setup.background_sort_rows = options.background_sort_rows;
  setup.pump_clock = options.pump_clock ? std::move(options.pump_clock) : [] {
    return std::chrono::steady_clock::time_point{} + std::chrono::hours(1);
  };
  form = std::make_unique<form::FinderForm>(view, desktop, std::move(setup));
  // Set before Start, so that field changes made there are reported back to the form; those made
  // while it is being constructed are not.
  view.form = form.get();
  form->Start({});
  // Drops what starting logged, so a test's first TakeCalls holds its own actions alone.
  view.TakeCalls();
}

}  // namespace krevona::testing
