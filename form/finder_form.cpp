// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 Krevona File Finder developers
#include "form/finder_form.h"

#include <exception>
#include <utility>

#include "export/exporters.h"
#include "form/error_text.h"
#include "form/save_choice.h"
#include "platform/text_collator.h"

namespace krevona::form {

namespace {

std::unique_ptr<CodePage> OpenConfiguredCodePage() {
  // An unknown code page leaves here as an exception, out of the initializer list of the
  // FinderForm constructor, so no form comes to exist.
  Result<std::unique_ptr<CodePage>> page = OpenCodePage(CodePageSetting(std::nullopt));
  ThrowIfFailed(page.status());
  return std::move(page).value();
}

// Moves code_page and pump_clock out of `setup`, so the constructor must not read those two
// afterwards. What it still reads later, the job runner and the row limit, is untouched.
RunSetup MakeRunSetup(FormSetup& setup) {
  return {setup.file_system ? *setup.file_system : SystemFileSystem(),
          setup.clock ? *setup.clock : SystemTickClock(),
          setup.separators.decimal,
          setup.code_page ? std::move(setup.code_page) : OpenConfiguredCodePage(),
          setup.search_threads,
          std::move(setup.pump_clock)};
}

}  // namespace

// Members are built in the order the header declares them, not the order here. rows_ reads the row
// count and separators of table_ while it is built, and run_ is handed rows_ and criteria_, so
// those declarations must keep their order.
FinderForm::FinderForm(MainView& view, DesktopServices& desktop, FormSetup setup)
    : view_(view),
      desktop_(desktop),
      file_writer_(setup.file_writer ? *setup.file_writer : SystemFileWriter()),
      table_(setup.separators),
      rows_(table_, view),
      criteria_(view),
      run_(std::make_unique<SearchRun>(MakeRunSetup(setup), rows_, view, criteria_)),
      row_commands_(rows_, view, desktop),
      job_runner_(setup.job_runner),
      background_sort_rows_(setup.background_sort_rows) {}

FinderForm::~FinderForm() {
  // Both calls belong in the body, while the members still live: the worker reads table_ through a
  // plain pointer, and its done callback holds `this`.
  run_->Abandon();
  if (job_runner_) job_runner_->Abandon();
}

template <class F>
void FinderForm::Guarded(F&& handler) {
  RunGuarded(view_, std::forward<F>(handler));
}

void FinderForm::Start(const std::vector<std::string>& args) {
  if (args.empty() || args.front().empty()) return;
  argument_path_ = args.front();
  view_.SetFieldText(Field::kPath, args.front());
  // Read back from the view, because the field may show the bytes differently from how they were
  // given; PathBytes compares with what the field showed, not with the argument.
  argument_path_text_ = view_.FieldText(Field::kPath);
}

std::string FinderForm::PathBytes() const {
  std::string text = view_.FieldText(Field::kPath);
  // The texts are compared, not edits counted: a path changed and then typed back to the same text
  // gives the argument's bytes again.
  if (argument_path_ && text == argument_path_text_) return *argument_path_;
  return text;
}

void FinderForm::WhenSorted(std::function<void()> action, bool header_click) {
  if (!sorting_) {
    action();
  } else if (header_click && !waiting_.empty() && waiting_.back().header_click) {
    // Replaced only when the click is the last one waiting, so clicks never jump over other
    // actions. Clicks on columns 1, 2 and 3 with a save after the first leave: sort by 1, save,
    // sort by 3.
    waiting_.back().action = std::move(action);
  } else {
    waiting_.push_back({std::move(action), header_click});
  }
}

void FinderForm::Find() {
  // The path is read when the action runs, not at the click, so a search that waited for a sort
  // takes the Path field as it stands by then.
  WhenSorted([this] { Guarded([this] { run_->Find(PathBytes()); }); });
}

void FinderForm::Stop() {
  if (run_->Running()) run_->Stop();
}

void FinderForm::SelectDir() {
  Guarded([this] {
    if (const std::optional<std::string> folder = view_.AskFolder())
      view_.SetFieldText(Field::kPath, *folder);
  });
}

void FinderForm::Save() {
  Guarded([this] {
    const std::optional<SaveAnswer> answer = view_.AskSaveFile();
    if (!answer) return;
    // Whether a sort is running is tested after the dialog is answered, not before. The path is
    // copied into the action, which may run long after this handler has returned.
    WhenSorted([this, path = SavePath(*answer)] {
      // The action needs its own guard: when it waits, BackgroundSortDone calls it bare, and the
      // outer Guarded is long gone. The same holds for the other actions given to WhenSorted.
      Guarded([this, &path] {
        rows_.ShowNewRows();  // the grid shows what the file holds
        ThrowIfFailed(SaveResults(table_, path, file_writer_));
      });
    });
  });
}

void FinderForm::CopyResults() {
  WhenSorted([this] {
    Guarded([this] {
      rows_.ShowNewRows();
      desktop_.CopyTextToClipboard(table_.ResultsText());
    });
  });
}

void FinderForm::About() { view_.ShowAbout(); }

void FinderForm::Options() { view_.ShowOptions(); }

void FinderForm::HeaderClick(int column) {
  WhenSorted([this, column] { Guarded([this, column] { SortNow(column); }); },
             /*header_click=*/true);
}

// With order {2, 0, 1} and current row 0, the file now stands at index 1, so row 1 becomes
// current. An empty order means that nothing moved, and the view is left alone.
void FinderForm::KeepCurrentFile(const std::vector<int>& order, int current) {
  if (order.empty() || current == kNoRow) return;
  if (const int moved_to = RowAfterSort(order, current); moved_to != current)
    view_.SetCurrentRow(moved_to);
}

void FinderForm::SortNow(int column) {
  const int rows = table_.RowCount();
  // The test for two rows matters when background_sort_rows_ is set to 0 or 1: a table that cannot
  // change order then does not go to the worker.
  if (job_runner_ && rows >= 2 && rows >= background_sort_rows_) {
    StartBackgroundSort(column);
    return;
  }
  // Read before the sort, since the returned order maps rows as they stood before it.
  const int current = view_.CurrentRow();
  KeepCurrentFile(rows_.SortByColumn(column), current);
}

// What the worker reads and what it hands back: the rows in their new order, which the
// window's thread only has to put in place. The table is not changed between the start
// and BackgroundSortDone; the collator is the worker's alone meanwhile.
struct FinderForm::SortJob {
  const ResultTable* table = nullptr;
  int column = 0;
  std::unique_ptr<TextCollator> collator;
  ResultTable::ArrangedRows arranged;
  // Carries an exception from the worker to the window's thread, where BackgroundSortDone rethrows
  // it inside Guarded.
  std::exception_ptr error;
};

void FinderForm::StartBackgroundSort(int column) {
  auto job = std::make_shared<SortJob>();
  job->table = &table_;
  job->column = column;
  // Made before any state changes: if this throws, there is no sort to undo.
  job->collator = MakeTextCollator(table_.collation_locale());
  rows_.BeginSort();
  sorting_ = true;
  view_.ShowBusyCursor(true);
  try {
    job_runner_->Start(
        [job] {
          try {
            const ResultTable& table = *job->table;
            job->arranged = table.ArrangeRows(table.SortedOrder(job->column, *job->collator));
          } catch (...) {
            job->error = std::current_exception();
          }
        },
        [this, job] { BackgroundSortDone(*job); });
  } catch (...) {
    // With no worker started, BackgroundSortDone will not come, so the sort is undone here;
    // otherwise sorting_ would stay true and everything given to WhenSorted would wait for good.
    // The empty answer keeps the row order but still lets the held files in.
    sorting_ = false;
    view_.ShowBusyCursor(false);
    rows_.EndSort(ResultTable::ArrangedRows());
    throw;
  }
}

void FinderForm::BackgroundSortDone(SortJob& job) {
  sorting_ = false;
  view_.ShowBusyCursor(false);
  Guarded([this, &job] {
    // The current row as it is now: the user may have moved it during the sort.
    const int current = view_.CurrentRow();
    // EndSort runs even after a failed sort, because it also stops the holding back of new files
    // and appends those held; the error is rethrown only after that.
    const std::vector<int> applied =
        rows_.EndSort(job.error ? ResultTable::ArrangedRows() : std::move(job.arranged));
    if (job.error) std::rethrow_exception(job.error);
    KeepCurrentFile(applied, current);
  });
  // What waited goes on in order, until one of its actions starts another sort.
  while (!sorting_ && !waiting_.empty()) {
    // Taken out of the queue before it is called, since the action may change waiting_: a search
    // pumps window events, and their handlers can add to the queue or, in Close, clear it. If the
    // action starts a sort, the loop ends and the rest waits for the next BackgroundSortDone.
    const std::function<void()> action = std::move(waiting_.front().action);
    waiting_.pop_front();
    action();
  }
}

void FinderForm::DoubleClick(int hit_row) {
  Guarded([this, hit_row] { row_commands_.OpenRowAt(hit_row); });
}

void FinderForm::OpenFile() {
  Guarded([this] { row_commands_.OpenFile(); });
}

void FinderForm::OpenFolder() {
  Guarded([this] { row_commands_.OpenFolder(); });
}

void FinderForm::CopySelected() {
  Guarded([this] { ThrowIfFailed(row_commands_.CopySelected(PathBytes())); });
}

void FinderForm::DragSelected() {
  Guarded([this] { ThrowIfFailed(row_commands_.DragSelected(PathBytes())); });
}

void FinderForm::DeleteSelected() {
  Guarded([this] {
    if (!sorting_) {
      row_commands_.DeleteSelected();
      return;
    }
    // The file selected now goes when the sort is done, wherever its row is then.
    const std::shared_ptr<const int> row = rows_.FollowRow(row_commands_.SelectedRow());
    WhenSorted([this, row] { Guarded([this, row] { row_commands_.DeleteRow(*row); }); });
  });
}

void FinderForm::FieldEdited(Field field) { criteria_.Reload(field); }

// A sort on the worker is not ended here: it either finishes and finds nothing waiting, or the
// destructor abandons it.
void FinderForm::Close() {
  waiting_.clear();  // nothing starts in a window that is going away
  Stop();
}

}  // namespace krevona::form
