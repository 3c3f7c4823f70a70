// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 Krevona File Finder developers
// One search of the window, from "Find!" to its end or "Stop".
//
// A run empties the grid, turns the content field and the check boxes into the content
// test (rewriting a hex text into pairs), swaps "Find!" for "Stop", walks the start
// folder on the window's thread with a pump that keeps the window alive, and writes the
// status texts when the walk comes back, stopped or not. An error that ends the walk
// propagates; the rows found before it stay and are shown, the buttons go back to idle,
// and the status texts keep what the previous run wrote.
#pragma once

#include <memory>
#include <string>

#include "form/field_criteria.h"
#include "form/grid_rows.h"
#include "form/main_view.h"
#include "form/run_pump.h"
#include "platform/clock.h"
#include "platform/code_page.h"
#include "platform/file_system.h"
#include "search/needles.h"
#include "search/run_control.h"

namespace krevona::form {

// What a run is made with.
struct RunSetup {
  FileSystem& file_system;
  const TickClock& clock;
  char decimal = '.';                   // of the time text
  std::unique_ptr<CodePage> code_page;  // of the plain and ignore-case content searches
  // Threads of a run: 0 for the online cores (workers read ahead and the window's
  // thread only commits rows), 1 for the one-thread walk.
  int threads = 0;
  PumpClock pump_clock;  // steady_clock::now when empty
};

class SearchRun {
 public:
  SearchRun(RunSetup setup, GridRows& rows, MainView& view, FieldCriteria& criteria);

  // `SpeedButton7Click`: the whole run below `path` (the Path field's bytes). A call
  // while a run is on the stack (a click handled by the run's own pump) is dropped
  // rather than nesting a second run inside the first.
  void Find(const std::string& path);
  // `SpeedButton8Click`: ends the run at its next check and shows the idle buttons.
  void Stop();
  // Ends the run at its next check without touching the window (it is going away).
  void Abandon() { control_.Stop(); }

  bool Running() const { return running_; }
  bool Stopped() const { return control_.Stopped(); }
  const RunPump& pump() const { return pump_; }

 private:
  // The content setup (`PrepareContentSearch`): true when the run tests content.
  bool PrepareContentSearch();
  void EndRun();

  RunSetup setup_;
  GridRows& rows_;
  MainView& view_;
  FieldCriteria& criteria_;
  RunControl control_;
  ContentSearch content_search_;  // `SearchMode` and the needles, kept between runs
  RunPump pump_;
  bool running_ = false;
};

}  // namespace krevona::form
