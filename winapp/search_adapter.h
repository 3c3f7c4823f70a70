// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 Krevona File Finder developers
// The window's one tie to the search engine: a run from "Find!" to its end or "Stop".
//
// The window hands over the fields as they stand when "Find!" is clicked; the name,
// size and exclusion texts are read again for every file (criteria()), since they may be
// edited while the run pumps messages. The adapter resets the table, prepares the
// content search, walks the folder with the pump and reports the status texts; it
// knows no window. Whatever form logic drives the window later can take its place
// behind the same few calls.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "base/result_sink.h"
#include "base/separators.h"
#include "platform/clock.h"
#include "platform/code_page.h"
#include "platform/file_system.h"
#include "search/file_filter.h"
#include "search/needles.h"
#include "search/run_control.h"
#include "search/run_hooks.h"

namespace krevona::winapp {

// The fields a run reads once, at its start.
struct SearchStart {
  std::string path;  // the Path field's text
  bool subdirs = true;
  ContentFields content;
};

class SearchAdapter {
 public:
  struct Events {
    std::function<void()> reset;                      // empty the table and the grid
    std::function<void(bool running)> show_running;   // swap "Find!" and "Stop"
    std::function<void(const std::string&)> content;  // the content field as rewritten
    std::function<void()> show_rows;                  // show the rows found so far
    // The status texts: "Searching completed in ..." and "n file/s found".
    std::function<void(const std::string& time, const std::string& count)> status;
  };

  SearchAdapter(FileSystem& file_system, const TickClock& clock, Separators separators,
                std::unique_ptr<CodePage> code_page, ResultSink& rows, RunHooks& pump,
                Events events);

  // The per-file criteria; the window keeps them equal to its fields.
  FixedCriteria& criteria() { return criteria_; }
  // Threads of a run: 0 for the online cores, 1 for the one-thread walk.
  int threads = 0;

  // The whole run. A call while a run is on the stack (a click queued before "Stop" was
  // handled) is dropped. Throws what the content setup or the walk throws; the rows
  // found before stay.
  void Find(const SearchStart& start);
  // Ends the run at its next check and shows the idle buttons.
  void Stop();
  // Ends the run at its next check without touching the window (it is going away).
  void Abandon() { control_.Stop(); }

  bool Running() const { return running_; }
  bool Stopped() const { return control_.Stopped(); }

 private:
  FileSystem& file_system_;
  Separators separators_;
  std::unique_ptr<CodePage> code_page_;
  ResultSink& rows_;
  RunHooks& pump_;
  Events events_;
  RunControl control_;
  FixedCriteria criteria_;
  ContentSearch content_search_;  // the mode and the needles, kept between runs
  bool running_ = false;
};

}  // namespace krevona::winapp
