// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 Krevona File Finder developers
#include "app/search_run.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>

#include "search/content_matcher.h"
#include "search/engine_choice.h"

namespace krevona::app {

// Carries one search from the form's fields to the status texts, on the caller's thread. Find
// clears the old rows, prepares the content test, builds an engine over the model's table and
// blocks in it; the pump runs events meanwhile, which is how Stop can be called from inside Find.
// EndRun closes every run that got past the setup, also one that throws.
SearchRun::SearchRun(FileSystem& file_system, const TickClock& clock, Separators separators,
                     std::unique_ptr<CodePage> code_page, ResultModel& model, SearchFields fields)
    : file_system_(file_system),
      separators_(separators),
      code_page_(std::move(code_page)),
      model_(model),
      fields_(fields),
      control_(clock),
      criteria_(fields.name, fields.min_size, fields.max_size, fields.exclude),
      pump_(model) {}

void SearchRun::Find(const std::string& path) {
  if (running_) return;
  // Cleared before the content setup, so the old rows are gone even when that setup throws.
  model_.Reset();
  std::unique_ptr<ContentTest> content = PrepareContentSearch();
  control_.Start();
  if (show_running) show_running(true);
  const bool subdirs = fields_.subdirs->isChecked();
  const std::string start = StartFolderFromField(path);

  running_ = true;
  pump_.Restart();
  // The guard's destructor runs EndRun on a normal return and while an exception unwinds, so
  // running_ cannot stay true and block the next Find.
  struct EndOfRun {
    SearchRun* run;
    ~EndOfRun() { run->EndRun(); }
  } end_of_run{this};

  EngineSetup setup{file_system_,
                    criteria_,
                    model_.table(),
                    control_,
                    &pump_,
                    {},
                    threads > 0 ? threads : OnlineCores(),
                    {}};
  if (content) {
    // `content` only tells whether contents are searched at all; each call here makes a separate
    // matcher over the shared content_search_, which therefore must not change during the run.
    setup.make_content = [this] { return std::make_unique<ContentMatcher>(content_search_); };
  }
  ChosenSearchEngine engine(std::move(setup));
  engine.SearchDir(start, subdirs);
  model_.ShowNewRows();
  const int64_t elapsed = control_.ElapsedMs();
  // The count first: whoever watches for "completed" finds the final count beside it.
  fields_.count_panel->setText(QString::fromStdString(FoundText(model_.table().FoundCount())));
  fields_.time_panel->setText(QString::fromStdString(CompletedText(elapsed, separators_.decimal)));
  Stop();
}

void SearchRun::EndRun() {
  running_ = false;
  model_.ShowNewRows();  // rows found before an error stay visible
  // On a normal return Find has already called Stop. This one serves a run that threw before
  // anyone stopped it, so that the buttons go back to idle.
  if (!control_.Stopped()) Stop();
}

void SearchRun::Stop() {
  control_.Stop();
  if (show_running) show_running(false);
}

std::unique_ptr<ContentTest> SearchRun::PrepareContentSearch() {
  const ContentFields fields{fields_.content->text().toStdString(), fields_.hex->isChecked(),
                             fields_.unicode->isChecked(), fields_.ignore_case->isChecked()};
  const std::string text = krevona::PrepareContentSearch(content_search_, fields, *code_page_);
  if (text != fields.text) fields_.content->setText(QString::fromStdString(text));  // hex pairs
  // Null means that contents are not searched; Find then leaves make_content unset.
  if (content_search_.mode == smNameOnly) return nullptr;
  return std::make_unique<ContentMatcher>(content_search_);
}

}  // namespace krevona::app
