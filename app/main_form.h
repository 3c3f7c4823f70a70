// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 Krevona File Finder developers
// The main window: the toolbar, the search form, the result grid and the status bar,
// laid out and wired to the form logic that does the work.
//
// The window is the Qt view of the form logic (form/finder_form.h): it lays out its
// widgets, forwards each event to the form and shows what the form tells it through
// form::MainView; the grid's model reads the form's rows. Every widget keeps its design
// name as its Qt object name (automation and tests may look widgets up by it); C++ names
// say what a widget is. A search runs inside OnFind on the GUI thread; its pump lets
// every other handler run in the middle of it.
#pragma once

#include <QEvent>
#include <QPoint>
#include <QWidget>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "app/desktop_services.h"
#include "app/form_dialogs.h"
#include "app/icons.h"
#include "app/result_model.h"
#include "form/background_job.h"
#include "form/finder_form.h"
#include "form/main_view.h"
#include "platform/clock.h"
#include "platform/code_page.h"
#include "platform/file_system.h"
#include "results/result_table.h"

class QAction;
class QCheckBox;
class QFrame;
class QKeyEvent;
class QLabel;
class QLineEdit;
class QMenu;
class QMouseEvent;
class QStatusBar;
class QTableView;

namespace krevona::app {

class DigitsEdit;
class FlatButton;

// What the window takes from outside; tests replace parts of it.
struct FormServices {
  FileSystem* file_system = nullptr;    // the system's when null
  const TickClock* clock = nullptr;     // the system's when null
  Separators separators;                // read once at start by the caller
  std::unique_ptr<IconProvider> icons;  // the desktop's icons when null
  // The code page of the plain and ignore-case content searches; when null, the one the
  // environment sets (KREVONA_CODEPAGE, else 1252) is opened, and an unknown one throws.
  std::unique_ptr<CodePage> code_page;
  // Threads of a search: 0 for the online cores, 1 for the one-thread walk.
  int search_threads = 0;
  // Header clicks on tables of this many rows or more sort on a worker thread.
  int background_sort_rows = 50'000;
};

class MainForm final : public QWidget, private form::MainView {
 public:
  // args: the command-line arguments after the program name, as bytes.
  MainForm(FormServices services, const std::vector<std::string>& args);
  ~MainForm() override;

  // The windows shown by "About" and "Options" (created after this one).
  void SetDialogs(QWidget* about, QWidget* config) {
    about_dlg_ = about;
    config_dlg_ = config;
  }

  // Widgets, each with its object name. Toolbar:
  QFrame* toolbar_;                  // Panel1
  FlatButton* select_dir_button_;    // SpeedButton2: "Select dir"
  FlatButton* save_button_;          // SpeedButton3: "Save results"
  FlatButton* copy_results_button_;  // SpeedButton5: "Copy results"
  FlatButton* options_button_;       // SpeedButton6: "Options"
  FlatButton* about_button_;         // SpeedButton4: "About"
  FlatButton* find_button_;          // SpeedButton7: "Find!"
  FlatButton* stop_button_;          // SpeedButton8: "Stop"
  // Search form and grid:
  QWidget* search_panel_;            // Panel2
  QLabel* name_label_;               // Label1
  QLineEdit* name_edit_;             // Edit1: file name
  QLabel* content_label_;            // Label2
  QCheckBox* ignore_case_box_;       // CheckBox3: "Ignore case"
  QCheckBox* hex_box_;               // CheckBox1: "Hex"
  QCheckBox* unicode_box_;           // CheckBox2: "Unicode"
  QLineEdit* content_edit_;          // Edit2: content
  QLabel* path_label_;               // Label3
  QCheckBox* subdirs_box_;           // CheckBox4: "Subdirs"
  QLineEdit* path_edit_;             // Edit3: folder
  QLabel* size_label_;               // Label4
  DigitsEdit* min_size_edit_;        // Edit7: smallest size
  QLabel* size_dash_label_;          // Label6
  DigitsEdit* max_size_edit_;        // Edit5: largest size
  QLabel* exclude_label_;            // Label5
  QLineEdit* exclude_edit_;          // Edit6: excluded names
  QTableView* grid_;                 // SG (its header: SGHeader)
  QMenu* row_menu_;                  // PopupMenu1
  QAction* open_file_action_;        // MenuItem1: "Open file"
  QAction* open_folder_action_;      // MenuItem2: "Open directory"
  QAction* copy_selected_action_;    // MenuItem3: "Copy selected"
  QAction* delete_selected_action_;  // MenuItem5: "Delete selected"
  QStatusBar* status_bar_;           // StatusBar1
  QLabel* time_panel_;               // StatusPanel0: 300 pixels, the completion time
  QLabel* count_panel_;              // StatusPanel1: the count

  FormDialogs dialogs;

  // Handlers.
  void FitToWindow();  // the window was resized
  void LayoutColumns();
  int TextWidthPlus10(const QString& text) const;
  // The Size column's width: its widest text in the grid's font, plus 10.
  int SizeColumnWidth() const;
  // The width of every toolbar button.
  int ButtonWidth() const;
  // The smallest size at which no control covers another and none is cut.
  QSize MinimumClientSize() const;
  void OnSelectDir() { form_->SelectDir(); }
  void OnSave() { form_->Save(); }
  void OnAbout() { form_->About(); }
  void OnCopyResults() { form_->CopyResults(); }
  void OnOptions() { form_->Options(); }
  void OnFind() { form_->Find(); }  // the whole run
  void OnStop() { form_->Stop(); }
  void OnHeaderClick(int column) { form_->HeaderClick(column); }
  void OnGridDoubleClick() { form_->DoubleClick(HitRowUnderPointer()); }
  void OnOpenFile() { form_->OpenFile(); }
  void OnOpenFolder() { form_->OpenFolder(); }
  void OnCopySelected() { form_->CopySelected(); }
  void OnDragSelected() { form_->DragSelected(); }
  void OnDeleteSelected() { form_->DeleteSelected(); }

  // Moves the window, and shrinks it where it must, so that it lies wholly on the
  // screen that holds it (form/window_place.h); start-up calls it before showing it.
  void FitOnScreen();
  // The grid's popup menu at the top selected row, its first item active (the keys).
  void ShowRowMenu();

  // The top and bottom row of the selected range, {kNoRow, kNoRow} when nothing is
  // selected.
  std::pair<int, int> SelectionRows() const;
  // The grid's hit test at the mouse pointer: a row, kHeaderRow on the header,
  // kBelowLastRow below the last row (or outside the grid).
  int HitRowUnderPointer() const;

  bool Running() const { return form_->Running(); }
  bool Sorting() const { return form_->Sorting(); }  // a header click's sort on the worker
  bool Stopped() const { return form_->Stopped(); }
  ResultTable& table() { return form_->table(); }
  ResultModel& model() { return *model_; }
  IconCache& Icons() { return icons_; }
  // The Path field as bytes: the command-line argument's own bytes while the field
  // still shows it unchanged, so a folder whose name is not UTF-8 is searched as given.
  std::string PathBytes() const { return form_->PathBytes(); }

 protected:
  void resizeEvent(QResizeEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;
  // The grid's mouse events for dragging the selected files out; true when taken.
  bool GridDrag(QEvent::Type type, const QMouseEvent* event);
  void closeEvent(QCloseEvent* event) override;

 private:
  void BuildToolbar();
  void BuildSearchForm();
  void BuildGrid();
  void BuildStatusBar();
  void SetTabOrder();
  void ReportEdits();
  void OnClose();
  void ArrangeToolbar();
  QLineEdit* FieldEdit(form::Field field) const;
  // The keys of form/key_map.h: mnemonics, toolbar keys and tooltips (main_form_keys.cpp).
  void BindKeys();
  // Runs a grid key's command; false when the key is none of the grid's.
  bool GridKey(const QKeyEvent* event);
  // Shows the About or Options window on the main window's screen.
  void ShowDialog(QWidget* dialog);

  // form::MainView: what the form shows through the window.
  std::string FieldText(form::Field field) const override;
  void SetFieldText(form::Field field, std::string_view text) override;
  bool IsChecked(form::Check box) const override;
  void ShowButton(form::Button button, bool shown) override;
  void SetStatusText(form::StatusPanel panel, std::string_view text) override;
  form::RowRange SelectedRows() const override;
  int CurrentRow() const override;
  void SetCurrentRow(int row) override;
  std::optional<std::string> AskFolder() override;
  std::optional<form::SaveAnswer> AskSaveFile() override;
  void ShowAbout() override { ShowDialog(about_dlg_); }
  void ShowOptions() override { ShowDialog(config_dlg_); }
  void PumpMessages() override;
  void ShowBusyCursor(bool busy) override;
  form::ErrorChoice ShowErrorBox(std::string_view title, std::string_view text) override;
  void ShowWarningBox(std::string_view title, std::string_view text) override;
  void EndProgram() override;
  // The rows' reports go to the grid's model.
  void RowsReset() override { model_->RowsReset(); }
  void BlankRowFilled() override { model_->BlankRowFilled(); }
  void RowsAppended(int first, int count) override { model_->RowsAppended(first, count); }
  void RowsReordered() override { model_->RowsReordered(); }
  void RowRemoved(int row) override { model_->RowRemoved(row); }

  LinuxDesktopServices desktop_;
  // The worker of the form's background sorts; it outlives the form, which waits for it.
  form::ThreadJobRunner sort_runner_;
  bool busy_cursor_ = false;  // the application's busy cursor is on for a sort
  std::unique_ptr<form::FinderForm> form_;
  IconCache icons_;
  ResultModel* model_ = nullptr;
  QWidget* about_dlg_ = nullptr;
  QWidget* config_dlg_ = nullptr;
  // Where a left press without modifiers inside the selection was: moving the pointer
  // from there drags the selected files out instead of selecting.
  std::optional<QPoint> drag_start_;
};

}  // namespace krevona::app
