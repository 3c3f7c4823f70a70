// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 Krevona File Finder developers
// One search of the window, from "Find!" to its end or "Stop".
//
// The run reads its criteria from the search form's fields as they stand (they may be
// edited while it runs), turns the content field into the content test, walks the
// folder on the GUI thread with a pump that keeps the window alive, hands the rows to
// the grid's model in batches and writes the status texts when it ends. The form only
// lays out the fields and the buttons; it learns when a run starts and ends through
// `show_running`, to swap "Find!" and "Stop".
#pragma once

#include <QString>
#include <functional>
#include <memory>
#include <string>

#include "app/result_model.h"
#include "app/search_hooks.h"
#include "platform/clock.h"
#include "platform/code_page.h"
#include "platform/file_system.h"
#include "search/needles.h"
#include "search/run_control.h"

class QCheckBox;
class QLabel;
class QLineEdit;

namespace krevona::app {

// The form's widgets a run reads and writes; the form owns them.
struct SearchFields {
  QLineEdit* name = nullptr;
  QLineEdit* content = nullptr;
  QCheckBox* hex = nullptr;
  QCheckBox* unicode = nullptr;
  QCheckBox* ignore_case = nullptr;
  QCheckBox* subdirs = nullptr;
  QLineEdit* min_size = nullptr;
  QLineEdit* max_size = nullptr;
  QLineEdit* exclude = nullptr;
  QLabel* time_panel = nullptr;   // "Searching completed in ..."
  QLabel* count_panel = nullptr;  // "n file/s found"
};

class SearchRun {
 public:
  // code_page: the code page of the plain and ignore-case content searches.
  SearchRun(FileSystem& file_system, const TickClock& clock, Separators separators,
            std::unique_ptr<CodePage> code_page, ResultModel& model, SearchFields fields);

  // Told true when a run starts and false when it stops or ends.
  std::function<void(bool running)> show_running;
  // Threads of a run: 0 for the online cores (workers read ahead and this thread only
  // commits rows), 1 for the one-thread walk.
  int threads = 0;

  // The whole run below `path` (the Path field's bytes). A call while a run is on the
  // stack (a click queued before "Stop" was handled) is dropped rather than nesting a
  // second run inside the first. Throws what the content setup or the walk throws; the
  // rows found before stay visible.
  void Find(const std::string& path);
  // Ends the run at its next check and shows the idle buttons.
  void Stop();
  // Ends the run at its next check without touching the window (it is going away).
  void Abandon() { control_.Stop(); }

  bool Running() const { return running_; }
  bool Stopped() const { return control_.Stopped(); }

 private:
  std::unique_ptr<ContentTest> PrepareContentSearch();
  void EndRun();

  FileSystem& file_system_;
  Separators separators_;
  std::unique_ptr<CodePage> code_page_;
  ResultModel& model_;
  SearchFields fields_;
  RunControl control_;
  ContentSearch content_search_;  // SearchMode and the needles, kept between runs
  EditCriteria criteria_;
  WindowPump pump_;
  bool running_ = false;
};

}  // namespace krevona::app
