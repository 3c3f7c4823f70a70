// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 Krevona File Finder developers
#include "winapp/search_adapter.h"

#include "search/content_matcher.h"
#include "search/engine_choice.h"
#include "search/search_engine.h"

namespace krevona::winapp {

// Runs a search from start to finish on the calling thread. Find prepares content_search_, starts
// control_, and lends the engine the sink, criteria and pump; it returns only after the walk,
// having reported the time and hit count through events_. Stop can be called while Find is still
// on the stack, because both work on the same control_.
SearchAdapter::SearchAdapter(FileSystem& file_system, const TickClock& clock, Separators separators,
                             std::unique_ptr<CodePage> code_page, ResultSink& rows, RunHooks& pump,
                             Events events)
    : file_system_(file_system),
      separators_(separators),
      code_page_(std::move(code_page)),
      rows_(rows),
      pump_(pump),
      events_(std::move(events)),
      control_(clock) {}

void SearchAdapter::Find(const SearchStart& start) {
  if (running_) return;
  events_.reset();
  const std::string text = PrepareContentSearch(content_search_, start.content, *code_page_);
  if (text != start.content.text) events_.content(text);  // the hex pairs
  const bool name_only = content_search_.mode == smNameOnly;
  control_.Start();
  events_.show_running(true);
  // Set only after the preparation, so a throw from PrepareContentSearch leaves the adapter idle.
  running_ = true;
  // Declared before the engine, so it is destroyed after it, on return and on a throw alike. After
  // a normal run Stop has already been called and is not repeated.
  struct EndOfRun {
    SearchAdapter* run;
    ~EndOfRun() {
      run->running_ = false;
      run->events_.show_rows();  // rows found before an error stay visible
      if (!run->control_.Stopped()) run->Stop();
    }
  } end_of_run{this};

  EngineSetup setup{file_system_,
                    criteria_,
                    rows_,
                    control_,
                    &pump_,
                    {},
                    threads > 0 ? threads : OnlineCores(),
                    {}};
  // In name-only mode make_content stays empty.
  if (!name_only) {
    setup.make_content = [this] { return std::make_unique<ContentMatcher>(content_search_); };
  }
  ChosenSearchEngine engine(std::move(setup));
  engine.SearchDir(StartFolderFromField(start.path), start.subdirs);
  events_.show_rows();
  const int64_t elapsed = control_.ElapsedMs();
  // The count first: whoever watches for "completed" finds the final count beside it.
  events_.status(CompletedText(elapsed, separators_.decimal),
                 FoundText(static_cast<int64_t>(engine.progress().hits)));
  Stop();
}

void SearchAdapter::Stop() {
  control_.Stop();
  events_.show_running(false);
}

}  // namespace krevona::winapp
