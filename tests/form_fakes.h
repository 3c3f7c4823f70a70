// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 Krevona File Finder developers
// Stand-ins for what a window gives the form logic: a view that records what it is told
// and keeps a grid of its own in step with the notifications, desktop services that
// record, a file system held in memory whose listing can call back, and a form built
// on all three.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "form/background_job.h"
#include "form/desktop_services.h"
#include "form/finder_form.h"
#include "form/main_view.h"
#include "platform/file_system.h"

namespace krevona::testing {

class FakeView final : public form::MainView {
 public:
  // Set once the form exists: edits are reported to it, as a window's are, and the
  // grid reads its rows from it.
  form::FinderForm* form = nullptr;

  // The window's state.
  std::map<form::Field, std::string> fields;
  std::map<form::Check, bool> checks = {{form::Check::kSubdirs, true}};
  bool find_shown = true;
  bool stop_shown = false;
  std::string status[2];
  form::RowRange selection = {kNoRow, kNoRow};
  int current = kNoRow;
  int grid_rows = 1;  // what the grid shows, kept from the notifications alone
  // What the view was told, in order: "reset", "filled", "appended 1+3", "reordered",
  // "removed 2", "show Find", "hide Stop", "status 1: 3 file/s found", "current 4",
  // "error box: ...", "warning: ...", "end", "about", "options", "ask folder",
  // "ask save", "busy", "not busy"; pumps are counted, not logged.
  std::vector<std::string> calls;
  int pumps = 0;

  // Answers and hooks.
  std::optional<std::string> folder_answer;
  std::optional<form::SaveAnswer> save_answer;
  form::ErrorChoice error_choice = form::ErrorChoice::kOk;
  std::function<void()> on_pump;  // what the user does while the window pumps
  // How an edit shows the bytes it is given (as they are when empty).
  std::function<std::string(std::string_view)> shows;

  // Changes an edit as the user would: the form hears of it.
  void Edit(form::Field field, const std::string& text);
  // The texts of one column as the grid shows it, read from the form's rows.
  std::vector<std::string> Column(int column) const;
  // The log since the last call, and clears it.
  std::vector<std::string> TakeCalls();

  void RowsReset() override;
  void BlankRowFilled() override;
  void RowsAppended(int first, int count) override;
  void RowsReordered() override;
  void RowRemoved(int row) override;
  form::ErrorChoice ShowErrorBox(std::string_view title, std::string_view text) override;
  void ShowWarningBox(std::string_view title, std::string_view text) override;
  void EndProgram() override;
  std::string FieldText(form::Field field) const override;
  void SetFieldText(form::Field field, std::string_view text) override;
  bool IsChecked(form::Check box) const override;
  void ShowButton(form::Button button, bool shown) override;
  void SetStatusText(form::StatusPanel panel, std::string_view text) override;
  form::RowRange SelectedRows() const override { return selection; }
  int CurrentRow() const override { return current; }
  void SetCurrentRow(int row) override;
  std::optional<std::string> AskFolder() override;
  std::optional<form::SaveAnswer> AskSaveFile() override;
  void ShowAbout() override { calls.emplace_back("about"); }
  void ShowOptions() override { calls.emplace_back("options"); }
  void PumpMessages() override;
  void ShowBusyCursor(bool busy) override { calls.emplace_back(busy ? "busy" : "not busy"); }
};

// A job runner whose worker is the test: a job started waits until the test runs it
// (RunJob, as the worker thread would), and its end reaches the form when the test
// says (Finish, as the window's event loop would).
class ManualJobRunner final : public form::JobRunner {
 public:
  void Start(std::function<void()> job, std::function<void()> done) override;
  // Runs a job that did not run yet, then drops its end.
  void Abandon() override;
  // True from Start until Finish or Abandon.
  bool Busy() const { return static_cast<bool>(done_); }
  void RunJob();
  void Finish();
  void Complete() {
    RunJob();
    Finish();
  }
  int started = 0;

 private:
  std::function<void()> job_;
  std::function<void()> done_;
};

class FakeDesktop final : public form::DesktopServices {
 public:
  // What was asked, in order: "open <path>", "reveal <path>", "copy files <folder>:
  // <name>|<name>", "drag files <folder>: <name>|<name>", "trash <path>", "text <text>",
  // "verb".
  std::vector<std::string> calls;
  // Paths the trash refuses, with the reason; paths already gone.
  std::map<std::string, std::string> trash_refuses;
  std::vector<std::string> trash_gone;
  Status copy_files_result = Status::Success();
  Status verb_result = Status::Success();

  void OpenWithShell(const std::string& path) override;
  void RevealInExplorer(const std::string& path) override;
  Status CopyFilesToClipboard(const std::string& folder,
                              const std::vector<std::string>& names) override;
  Status DragFilesOut(const std::string& folder, const std::vector<std::string>& names) override;
  Result<form::Trashed> DeleteToRecycleBin(const std::string& path) override;
  void CopyTextToClipboard(std::string_view text) override;
  Status RegisterFolderVerb() override;
};

// Files and folders in memory below the folder kRoot. A folder lists its entries in
// the order they were added; every file has the same date.
class MemoryFileSystem final : public FileSystem {
 public:
  static constexpr char kRoot[] = "mem";
  MemoryFileSystem() { folders_[kRoot]; }
  // The full path of a file or folder written with '/' in `relative`, as the walk
  // builds it (the system's delimiter).
  static std::string Path(const std::string& relative);

  // Adds a file (and the folders on its way, each listed in its parent where it first
  // appears).
  void File(const std::string& relative, const std::string& content = "");
  void FileOfSize(const std::string& relative, int64_t size);

  // Called with the count of entries handed out so far (from 1) before each one; it
  // may act in the window, or throw as a failing listing would.
  std::function<void(int entries)> on_entry;
  // Files by name that refuse to open, with the reason.
  std::map<std::string, std::string> open_errors;
  int entries = 0;

  Result<std::unique_ptr<Folder>> OpenFolder(const std::string& path) override;

 private:
  friend class MemoryFolder;
  struct Entry {
    std::string name;
    bool folder = false;
    std::string content;
    int64_t size = 0;
  };
  // The entries of the folder at the full path, made (with its parents) if missing.
  std::vector<Entry>& FolderAt(const std::string& path);
  void Add(const std::string& relative, Entry entry);
  std::map<std::string, std::vector<Entry>> folders_;
};

// The date every file of a MemoryFileSystem has, and its text.
inline constexpr LocalDateTime kMemoryFileDate = {2024, 3, 7, 14, 30, 26};
inline constexpr char kMemoryFileDateText[] = "2024-03-07 14:30:26";

// What a FormRig's form is made with, where a test needs other than the default.
struct RigOptions {
  const TickClock* clock = nullptr;  // a tick that stands still when null
  FileWriter* writer = nullptr;      // the system's when null
  // The pump's time; when empty it stands still, so a run pumps exactly once, at its
  // first entry.
  form::PumpClock pump_clock = {};
  Separators separators = {'.', ':'};
  // Where a long table sorts (none: every sort at once), and from how many rows.
  form::JobRunner* job_runner = nullptr;
  int background_sort_rows = 50'000;
};

// A form on a FakeView, a FakeDesktop and a MemoryFileSystem, with the one-thread walk
// (the listing's callbacks then run on the form's thread, between two files), started
// without arguments.
struct FormRig {
  explicit FormRig(RigOptions options = {});
  FakeView view;
  FakeDesktop desktop;
  MemoryFileSystem fs;
  std::unique_ptr<form::FinderForm> form;
};

}  // namespace krevona::testing
