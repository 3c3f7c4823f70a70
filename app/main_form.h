// SPDX-License-Identifier: MIT
// The main window TForm1: the search form, the toolbar, the result grid SG and the
// status bar, with every handler of the window.
//
// The window holds all working state: the result table (rows, raw sizes, NextRow), the
// run control (Stopped, StartTick) and the icon cache Icons. Controls keep their design
// names as object names and as member names, so tests and automation find them both ways.
// A search runs inside SpeedButton7Click on the GUI thread; its pump lets every other
// handler run in the middle of it.
#pragma once

#include <QWidget>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "app/icons.h"
#include "app/result_model.h"
#include "app/search_hooks.h"
#include "results/result_table.h"
#include "platform/clock.h"
#include "platform/code_page.h"
#include "platform/file_system.h"
#include "search/needles.h"
#include "search/run_control.h"

class QAction;
class QCheckBox;
class QFileDialog;
class QFrame;
class QLabel;
class QLineEdit;
class QMenu;
class QStatusBar;
class QTableView;

namespace krevona::app {

class DigitsEdit;
class FlatButton;

// What the window takes from outside; tests replace parts of it.
struct FormServices {
  FileSystem* file_system = nullptr;  // the system's when null
  const TickClock* clock = nullptr;   // the system's when null
  Separators separators;              // read once at start by the caller
  std::unique_ptr<IconProvider> icons;  // the desktop's icons when null
  // The code page of the plain and ignore-case content searches; when null, the one the
  // environment sets (KREVONA_CODEPAGE, else 1252) is opened, and an unknown one throws.
  std::unique_ptr<CodePage> code_page;
  // Threads of a search: 0 for the online cores, 1 for the one-thread walk.
  int search_threads = 0;
};

// The modal dialogs the window runs; tests answer them without a dialog.
struct FormDialogs {
  // The folder-selection dialog: a folder, or nothing when cancelled.
  std::function<std::optional<QString>(QWidget* parent)> select_directory;
  // The save dialog: a full path, or nothing when cancelled.
  std::function<std::optional<QString>(QWidget* parent)> save_file_name;
};

class TForm1 : public QWidget {
 public:
  // args: the command-line arguments after the program name, as bytes.
  TForm1(FormServices services, const std::vector<std::string>& args);
  ~TForm1() override;

  // The windows shown by "About" and "Options" (created after this one).
  void SetDialogs(QWidget* about, QWidget* config) {
    about_dlg_ = about;
    config_dlg_ = config;
  }

  // Toolbar.
  QFrame* Panel1;
  FlatButton* SpeedButton2;  // "Select dir"
  FlatButton* SpeedButton3;  // "Save results"
  FlatButton* SpeedButton5;  // "Copy results"
  FlatButton* SpeedButton6;  // "Options"
  FlatButton* SpeedButton4;  // "About"
  FlatButton* SpeedButton7;  // "Find!"
  FlatButton* SpeedButton8;  // "Stop"
  // Search form and grid.
  QWidget* Panel2;
  QLabel* Label1;
  QLineEdit* Edit1;  // file name
  QLabel* Label2;
  QCheckBox* CheckBox3;  // "Ignore case"
  QCheckBox* CheckBox1;  // "Hex"
  QCheckBox* CheckBox2;  // "Unicode"
  QLineEdit* Edit2;      // content
  QLabel* Label3;
  QCheckBox* CheckBox4;  // "Subdirs"
  QLineEdit* Edit3;      // path
  QLabel* Label4;
  DigitsEdit* Edit7;  // smallest size
  QLabel* Label6;
  DigitsEdit* Edit5;  // largest size
  QLabel* Label5;
  QLineEdit* Edit6;  // exclude names
  QTableView* SG;
  QMenu* PopupMenu1;
  QAction* MenuItem1;  // "Open file"
  QAction* MenuItem2;  // "Open directory"
  QAction* MenuItem3;  // "Copy selected"
  QAction* MenuItem5;  // "Delete selected"
  QStatusBar* StatusBar1;
  QLabel* StatusPanel0;  // 300 pixels: the completion time
  QLabel* StatusPanel1;  // 50 pixels: the count

  FormDialogs dialogs;

  // Handlers, by their design names.
  void FormResize();
  void LayoutColumns();
  int TextWidthPlus10(const QString& text) const;
  void SpeedButton2Click();  // "Select dir"
  void SpeedButton3Click();  // "Save results"
  void SpeedButton4Click();  // "About"
  void SpeedButton5Click();  // "Copy results"
  void SpeedButton6Click();  // "Options"
  void SpeedButton7Click();  // "Find!": the whole run
  void SpeedButton8Click();  // "Stop"
  void SGHeaderClick(int column);
  void SGDblClick();
  void MenuItem1Click();
  void MenuItem2Click();
  void MenuItem3Click();
  void MenuItem5Click();

  // Rows for the row actions, as grid rows (the header is row 0): the top and bottom row
  // of the selected range, {0, 0} when nothing is selected.
  std::pair<int, int> SelectionRows() const;
  // The grid's hit test at the mouse pointer, as a grid row: 0 on the header, -1 below
  // the last row (or outside the grid).
  int HitRowUnderPointer() const;

  bool Running() const { return running_; }
  bool Stopped() const { return run_.Stopped(); }
  ResultTable& table() { return table_; }
  ResultModel& model() { return *model_; }
  IconCache& Icons() { return icons_; }
  // The Path field as bytes: the command-line argument's own bytes while the field
  // still shows it unchanged, so a folder whose name is not UTF-8 is searched as given.
  std::string PathBytes() const;

 protected:
  void resizeEvent(QResizeEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

 private:
  void BuildToolbar();
  void BuildSearchForm();
  void BuildGrid();
  void BuildStatusBar();
  void SetTabOrder();
  void FormCreate(const std::vector<std::string>& args);
  void FormClose();
  void ArrangeToolbar();
  void ShowIdleButtons();
  void ShowRunningButtons();
  std::unique_ptr<ContentTest> PrepareContentSearch();
  void ExportResults(const QString& path);

  FileSystem& file_system_;
  int search_threads_;  // 1: the one-thread walk
  const TickClock& clock_;
  Separators separators_;
  ResultTable table_;
  IconCache icons_;
  RunControl run_;
  std::unique_ptr<CodePage> code_page_;
  ContentSearch content_search_;  // SearchMode and the needles, kept between runs
  ResultModel* model_ = nullptr;
  std::unique_ptr<EditCriteria> criteria_;
  std::unique_ptr<WindowPump> pump_;
  bool running_ = false;
  QWidget* about_dlg_ = nullptr;
  QWidget* config_dlg_ = nullptr;
  std::optional<std::string> argument_path_;  // the first argument's bytes
  QString argument_path_text_;                // and how the Path field shows them
};

// SaveDialog1: the six file types (CSV first and selected), default extension ".csv",
// no question before replacing a file.
void ConfigureSaveDialog(QFileDialog& dialog);

// Shows a window without making it modal; brings it to the front when it is shown.
void ShowNonModal(QWidget* window);

}  // namespace krevona::app
