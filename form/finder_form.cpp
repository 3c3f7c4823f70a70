// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 Krevona File Finder developers
#include "form/finder_form.h"

#include <utility>

#include "export/exporters.h"
#include "form/error_text.h"
#include "form/save_choice.h"

namespace krevona::form {

namespace {

std::unique_ptr<CodePage> OpenConfiguredCodePage() {
  Result<std::unique_ptr<CodePage>> page = OpenCodePage(CodePageSetting(std::nullopt));
  ThrowIfFailed(page.status());
  return std::move(page).value();
}

RunSetup MakeRunSetup(FormSetup& setup) {
  return {setup.file_system ? *setup.file_system : SystemFileSystem(),
          setup.clock ? *setup.clock : SystemTickClock(),
          setup.separators.decimal,
          setup.code_page ? std::move(setup.code_page) : OpenConfiguredCodePage(),
          setup.search_threads,
          std::move(setup.pump_clock)};
}

}  // namespace

FinderForm::FinderForm(MainView& view, DesktopServices& desktop, FormSetup setup)
    : view_(view),
      desktop_(desktop),
      file_writer_(setup.file_writer ? *setup.file_writer : SystemFileWriter()),
      table_(setup.separators),
      rows_(table_, view),
      criteria_(view),
      run_(std::make_unique<SearchRun>(MakeRunSetup(setup), rows_, view, criteria_)),
      row_commands_(rows_, view, desktop) {}

FinderForm::~FinderForm() { run_->Abandon(); }

template <class F>
void FinderForm::Guarded(F&& handler) {
  RunGuarded(view_, std::forward<F>(handler));
}

void FinderForm::Start(const std::vector<std::string>& args) {
  if (args.empty() || args.front().empty()) return;
  argument_path_ = args.front();
  view_.SetFieldText(Field::kPath, args.front());
  argument_path_text_ = view_.FieldText(Field::kPath);
}

std::string FinderForm::PathBytes() const {
  std::string text = view_.FieldText(Field::kPath);
  if (argument_path_ && text == argument_path_text_) return *argument_path_;
  return text;
}

void FinderForm::Find() {
  Guarded([this] { run_->Find(PathBytes()); });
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
    rows_.ShowNewRows();  // the grid shows what the file holds
    ThrowIfFailed(SaveResults(table_, SavePath(*answer), file_writer_));
  });
}

void FinderForm::CopyResults() {
  Guarded([this] {
    rows_.ShowNewRows();
    desktop_.CopyTextToClipboard(table_.ResultsText());
  });
}

void FinderForm::About() { view_.ShowAbout(); }

void FinderForm::Options() { view_.ShowOptions(); }

void FinderForm::HeaderClick(int column) {
  Guarded([this, column] {
    const int current = view_.CurrentRow();
    const std::vector<int> order = rows_.SortByColumn(column);
    if (order.empty() || current == kNoRow) return;
    // The current file stays current (the selection shrinks to its cell); when it did
    // not move, the selection keeps its row numbers.
    if (const int moved_to = RowAfterSort(order, current); moved_to != current)
      view_.SetCurrentRow(moved_to);
  });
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
  Guarded([this] { row_commands_.DeleteSelected(); });
}

void FinderForm::FieldEdited(Field field) { criteria_.Reload(field); }

void FinderForm::Close() { Stop(); }

}  // namespace krevona::form
