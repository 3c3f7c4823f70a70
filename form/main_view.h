// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 Krevona File Finder developers
// What the form logic needs of a main window: the view side of a passive view.
//
// The form (form/finder_form.h) decides what every click does; a window implements
// MainView, forwards its events to the form and draws. The interface speaks in the
// controls' roles (the design name follows each value), in UTF-8 bytes for every text,
// and in row numbers of the grid counted from 0 (the header is not a row).
//
// The grid never holds rows: it shows GridRows::RowCount() rows and reads each cell
// from the form's GridRows when it draws it, as an owner-data list does. RowsView tells
// it when to redraw: a run's rows arrive in batches, a sort reorders every row, a
// delete removes one.
//
// The window reports every change of an edit's text, whoever made it (the user, a
// handler, SetFieldText), to FinderForm::FieldEdited: a running walk reads the name,
// size and exclusion texts for every file it meets.
//
// Every call comes on the window's thread; a search runs inside Find() on that thread
// and calls PumpMessages() now and then, so every other event can reach the form in the
// middle of a run.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "results/row_actions.h"

namespace krevona::form {

// The search form's edits.
enum class Field {
  kName,     // Edit1: "File name"
  kContent,  // Edit2: "Find content" (the run rewrites a hex text into pairs)
  kPath,     // Edit3: "Path"
  kMinSize,  // Edit7: smallest size
  kMaxSize,  // Edit5: largest size
  kExclude,  // Edit6: "Exclude names"
};

// The search form's check boxes.
enum class Check {
  kHex,         // CheckBox1
  kUnicode,     // CheckBox2
  kIgnoreCase,  // CheckBox3
  kSubdirs,     // CheckBox4
};

// The toolbar buttons the form shows and hides; the others are always shown.
enum class Button {
  kFind,  // SpeedButton7: "Find!"
  kStop,  // SpeedButton8: "Stop"
};

// The two panels of the status bar (StatusBar1).
enum class StatusPanel {
  kTime = 0,   // "Searching completed in 1.50 s"
  kCount = 1,  // "5 file/s found"
};

// The answer of the general error box.
enum class ErrorChoice { kOk, kAbort };

// A range of selected grid rows, top <= bottom; both kNoRow when nothing is selected.
struct RowRange {
  int top;
  int bottom;
};

// What the save dialog returned: the name as the user typed or picked it, and the file
// type chosen in the dialog (an index into the filters it was given, or kNoFilter when
// the dialog has no choice of type).
struct SaveAnswer {
  static constexpr int kNoFilter = -1;
  std::string path;
  int filter = kNoFilter;
};

// One file type of the save dialog: "Comma Separated Value CSV" with the pattern
// "*.csv".
struct SaveFilter {
  std::string_view label;
  std::string_view pattern;
};

// The grid's side of the rows: told after each change of GridRows, it redraws from it.
class RowsView {
 public:
  virtual ~RowsView() = default;
  // The grid is back in its blank state: one empty row.
  virtual void RowsReset() = 0;
  // Row 0, the empty row of the blank state, now holds the first file found.
  virtual void BlankRowFilled() = 0;
  // Rows first .. first + count - 1 were added below the others.
  virtual void RowsAppended(int first, int count) = 0;
  // The rows were reordered wholesale (a sort): every row may now show another file.
  // The selection keeps its row numbers unless the form moves the current row.
  virtual void RowsReordered() = 0;
  // Row `row` went; the rows below moved up by one.
  virtual void RowRemoved(int row) = 0;
};

// The general error box and the plain warning, shared by every window of the program.
class MessageView {
 public:
  virtual ~MessageView() = default;
  // Shows the general error box (buttons OK and Abort) and returns the answer.
  virtual ErrorChoice ShowErrorBox(std::string_view title, std::string_view text) = 0;
  // Shows a plain warning with OK alone, and returns when it is closed.
  virtual void ShowWarningBox(std::string_view title, std::string_view text) = 0;
  // Ends the program at once, without running anything more (Abort in the error box).
  virtual void EndProgram() = 0;
};

class MainView : public RowsView, public MessageView {
 public:
  // The text of an edit as it stands.
  virtual std::string FieldText(Field field) const = 0;
  virtual void SetFieldText(Field field, std::string_view text) = 0;
  virtual bool IsChecked(Check box) const = 0;
  virtual void ShowButton(Button button, bool shown) = 0;
  virtual void SetStatusText(StatusPanel panel, std::string_view text) = 0;

  // The rows of the grid's selection (only the rows of a range of cells matter).
  virtual RowRange SelectedRows() const = 0;
  // The row of the grid's current cell, kNoRow when there is none.
  virtual int CurrentRow() const = 0;
  // Moves the current cell to `row`, keeping its column; the selection shrinks to it.
  virtual void SetCurrentRow(int row) = 0;

  // The folder-selection dialog: a folder, or nothing when cancelled.
  virtual std::optional<std::string> AskFolder() = 0;
  // The save dialog (`SaveDialog1`) with the file types of kSaveFilters in their order,
  // kDefaultSaveFilter chosen when it opens (form/save_choice.h), and no question before
  // replacing a file: the answer, or nothing when cancelled. The form adds the chosen
  // type's extension to a name typed without one.
  virtual std::optional<SaveAnswer> AskSaveFile() = 0;
  // Shows the About or the Options window without making it modal, or brings it to
  // the front.
  virtual void ShowAbout() = 0;
  virtual void ShowOptions() = 0;

  // Handles the window events that are waiting, then returns (called during a run).
  virtual void PumpMessages() = 0;
  // While true, the pointer over the window says that work goes on in the background (a
  // sort); the window stays usable all the while.
  virtual void ShowBusyCursor(bool busy) = 0;
};

}  // namespace krevona::form
