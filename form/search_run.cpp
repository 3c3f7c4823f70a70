// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 Krevona File Finder developers
#include "form/search_run.h"

#include <utility>

#include "platform/memory_use.h"
#include "search/content_matcher.h"
#include "search/engine_choice.h"
#include "search/search_engine.h"

namespace krevona::form {

// setup_ is declared first and so is built first; control_ and pump_ take their clocks from it
// because the parameter has been moved from.
SearchRun::SearchRun(RunSetup setup, GridRows& rows, MainView& view, FieldCriteria& criteria)
    : setup_(std::move(setup)),
      rows_(rows),
      view_(view),
      criteria_(criteria),
      control_(setup_.clock),
      pump_(rows, view, setup_.pump_clock) {}

void SearchRun::Find(const std::string& path) {
  if (running_) return;
  rows_.Reset();
  const bool content = PrepareContentSearch();
  control_.Start();
  view_.ShowButton(Button::kStop, true);
  view_.ShowButton(Button::kFind, false);
  const bool subdirs = view_.IsChecked(Check::kSubdirs);
  const std::string start = StartFolderFromField(path);
  criteria_.Load();

  running_ = true;
  pump_.Restart();
  // Calls EndRun on return and on an exception alike. Declared before engine_setup and engine, it
  // is destroyed after them, so the engine is gone when EndRun returns freed memory.
  struct EndOfRun {
    SearchRun* run;
    ~EndOfRun() { run->EndRun(); }
  } end_of_run{this};

  EngineSetup engine_setup{setup_.file_system,
                           criteria_,
                           rows_,
                           control_,
                           &pump_,
                           {},
                           setup_.threads > 0 ? setup_.threads : OnlineCores(),
                           {}};
  if (content) {
    // Builds a matcher from content_search_ at each call. A click during the run can't alter the
    // needles, since Find returns on running_ before PrepareContentSearch.
    engine_setup.make_content = [this] {
      return std::make_unique<ContentMatcher>(content_search_);
    };
  }
  ChosenSearchEngine engine(std::move(engine_setup));
  engine.SearchDir(start, subdirs);
  // Shows the rows still waiting for the pump's slower beat, before the count is written.
  rows_.ShowNewRows();
  const int64_t elapsed = control_.ElapsedMs();
  // The count first: whoever watches for "completed" finds the final count beside it.
  view_.SetStatusText(StatusPanel::kCount, FoundText(rows_.FoundCount()));
  view_.SetStatusText(StatusPanel::kTime, CompletedText(elapsed, setup_.decimal));
  Stop();
}

void SearchRun::EndRun() {
  running_ = false;
  rows_.ShowNewRows();  // rows found before an error stay visible
  // After a walk that returned, Find has already called Stop; this covers one left by an exception
  // with no stop before it.
  if (!control_.Stopped()) Stop();
  // The engine, its listings and the rows of the run before are gone by now.
  ReturnFreedMemory();
}

void SearchRun::Stop() {
  // running_ stays true until EndRun, so a click on the Find! button shown here is dropped while
  // the walk is still coming back.
  control_.Stop();
  view_.ShowButton(Button::kFind, true);
  view_.ShowButton(Button::kStop, false);
}

bool SearchRun::PrepareContentSearch() {
  const ContentFields fields{view_.FieldText(Field::kContent), view_.IsChecked(Check::kHex),
                             view_.IsChecked(Check::kUnicode), view_.IsChecked(Check::kIgnoreCase)};
  const std::string text =
      krevona::PrepareContentSearch(content_search_, fields, *setup_.code_page);
  if (text != fields.text) view_.SetFieldText(Field::kContent, text);  // hex pairs
  return content_search_.mode != smNameOnly;
}

}  // namespace krevona::form
