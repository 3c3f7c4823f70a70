// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 Krevona File Finder developers
// The main window's behaviour, apart from any toolkit: what each of its events does.
//
// A window (the Qt window in app/, the Win32 window in winapp/) implements MainView,
// hands the form its desktop services, and forwards every event to the method named
// after the event's handler; the form does the work and tells the view what to show.
// The form holds all working state: the result table and the grid's rows over it, the
// search run with its content setup, and the Path field's bytes from the command line.
//
// Every handler runs to its end on the window's thread. A run holds that thread inside
// Find() and pumps the window's events through MainView::PumpMessages, so any other
// handler can run in the middle of it. An error that ends a handler is shown in the
// general error box (form/error_text.h); the handler returns and the window goes on.
//
// A header click on a long table sorts in the background: the order is computed on the
// window's JobRunner while the window goes on, and applied when the worker is done.
// Until then the table does not change: files a run finds meanwhile go below the sorted
// rows, and what would change the table or wants it sorted waits for the sort, in the
// order it was asked for: "Find!", "Save results", "Copy results", "Delete selected"
// (on the file selected at the click) and further header clicks (of several clicks in
// a row only the last counts). What only reads the rows the user sees acts at once:
// opening, copying or dragging the selected files.
#pragma once

#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "form/background_job.h"
#include "form/desktop_services.h"
#include "form/field_criteria.h"
#include "form/grid_rows.h"
#include "form/main_view.h"
#include "form/row_commands.h"
#include "form/search_run.h"
#include "platform/clock.h"
#include "platform/code_page.h"
#include "platform/file_system.h"
#include "platform/file_writer.h"
#include "results/result_table.h"

namespace krevona::form {

// What the form takes from outside; tests replace parts of it.
struct FormSetup {
  FileSystem* file_system = nullptr;  // the system's when null
  const TickClock* clock = nullptr;   // the system's when null
  FileWriter* file_writer = nullptr;  // the system's when null
  Separators separators;              // read once at start by the caller
  // The code page of the plain and ignore-case content searches; when null, the one the
  // environment sets (KREVONA_CODEPAGE, else 1252) is opened, and an unknown one throws.
  std::unique_ptr<CodePage> code_page;
  // Threads of a search: 0 for the online cores, 1 for the one-thread walk.
  int search_threads = 0;
  PumpClock pump_clock;  // the run pump's time, steady_clock::now when empty
  // Where a header click on a long table sorts; when null, every sort runs at once on
  // the window's thread. The runner must outlive the form.
  JobRunner* job_runner = nullptr;
  // Tables of fewer rows sort at once: their sort takes a few milliseconds.
  int background_sort_rows = 50'000;
};

class FinderForm {
 public:
  // Throws when the configured code page is unknown.
  FinderForm(MainView& view, DesktopServices& desktop, FormSetup setup);
  // Ends a run still on the stack at its next check, and waits for a sort still
  // running on the worker (the window is going away).
  ~FinderForm();
  FinderForm(const FinderForm&) = delete;
  FinderForm& operator=(const FinderForm&) = delete;

  // `FormCreate`: the first command-line argument (bytes), when not empty, goes into
  // the Path field unchanged. The grid starts blank.
  void Start(const std::vector<std::string>& args);

  // Toolbar.
  void Find();         // `SpeedButton7Click`: "Find!", the whole run (F5)
  void Stop();         // `SpeedButton8Click`: "Stop", only while a run is on (Shift+F5)
  void SelectDir();    // `SpeedButton2Click`: "Select dir"
  void Save();         // `SpeedButton3Click`: "Save results"
  void CopyResults();  // `SpeedButton5Click`: "Copy results"
  void About();        // `SpeedButton4Click`
  void Options();      // `SpeedButton6Click`

  // Grid.
  void HeaderClick(int column);   // `SGHeaderClick`: sorts, the current file stays current
  void DoubleClick(int hit_row);  // `SGDblClick`, with the grid's hit test (RowCommands)
  void OpenFile();                // `MenuItem1Click`
  void OpenFolder();              // `MenuItem2Click`
  void CopySelected();            // `MenuItem3Click`
  void DragSelected();            // a drag that starts in the selection: its files out
  void DeleteSelected();          // `MenuItem5Click`

  // The window tells of every change of an edit's text, whoever made it: the name,
  // size and exclusion fields count for the files a running walk meets afterwards.
  void FieldEdited(Field field);
  // `FormClose`: a run still going is stopped first, so it unwinds at its next check;
  // what waits for a sort is dropped.
  void Close();

  // What the grid shows, for drawing.
  const GridRows& rows() const { return rows_; }
  GridRows& rows() { return rows_; }
  ResultTable& table() { return table_; }
  bool Running() const { return run_->Running(); }
  // True from a header click that sorts in the background until its order is applied.
  bool Sorting() const { return sorting_; }
  bool Stopped() const { return run_->Stopped(); }
  const RunPump& pump() const { return run_->pump(); }
  // The Path field as bytes: the command-line argument's own bytes while the field
  // still shows it unchanged (a folder whose name is not UTF-8 is searched as given),
  // else the field's text.
  std::string PathBytes() const;

 private:
  template <class F>
  void Guarded(F&& handler);
  // Runs `action` now, or when no sort is running any more. A header click waiting
  // last is replaced by a newer one.
  void WhenSorted(std::function<void()> action, bool header_click = false);
  // The sort of the rows shown, on the window's thread or on the runner.
  void SortNow(int column);
  void StartBackgroundSort(int column);
  struct SortJob;
  void BackgroundSortDone(SortJob& job);
  // The current file stays current after a sort (the selection shrinks to its cell);
  // when it did not move, the selection keeps its row numbers.
  void KeepCurrentFile(const std::vector<int>& order, int current);

  MainView& view_;
  DesktopServices& desktop_;
  FileWriter& file_writer_;
  ResultTable table_;
  GridRows rows_;
  FieldCriteria criteria_;
  std::unique_ptr<SearchRun> run_;
  RowCommands row_commands_;
  std::optional<std::string> argument_path_;  // the first argument's bytes
  std::string argument_path_text_;            // and how the Path field showed them
  JobRunner* job_runner_;
  int background_sort_rows_;
  bool sorting_ = false;
  struct Waiting {
    std::function<void()> action;
    bool header_click;
  };
  std::deque<Waiting> waiting_;  // what waits for the sort, in order
};

}  // namespace krevona::form
