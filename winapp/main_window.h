// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 Krevona File Finder developers
// The main window Form1: the toolbar, the search form, the result grid and the status
// bar, built from the shared design (form/main_form_design.h), laid out at the
// monitor's dpi, and the Win32 view of the form logic (form/finder_form.h).
//
// The window forwards each event to the form and shows what the form tells it through
// form::MainView; the grid reads the form's rows. A search runs inside Find() on the
// GUI thread, and the form's pump calls PumpMessages, which lets every other handler
// run in the middle of it. All controls are children of the window itself (the panels
// of the design are places, not windows), so the message loop's dialog navigation
// (Tab, Shift+Tab) covers the whole form.
#pragma once

#include <windows.h>

#include <array>
#include <atomic>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "form/background_job.h"
#include "form/finder_form.h"
#include "form/main_form_design.h"
#include "form/main_view.h"
#include "platform/code_page.h"
#include "winapp/desktop_services.h"
#include "winapp/file_icons.h"
#include "winapp/flat_button.h"
#include "winapp/result_grid.h"
#include "winapp/side_window.h"

namespace krevona::winapp {

// What the window takes from outside.
struct WindowServices {
  Separators separators;
  std::unique_ptr<CodePage> code_page;  // of the plain and ignore-case content searches
  int search_threads = 0;               // 0: the online cores
};

class MainWindow final : private form::MainView {
 public:
  // args: the command-line arguments after the program's name, as UTF-8.
  MainWindow(WindowServices services, std::vector<std::string> args);
  ~MainWindow() override;
  MainWindow(const MainWindow&) = delete;
  MainWindow& operator=(const MainWindow&) = delete;

  // Creates and shows the window; false when the system refuses.
  bool Create(int show);
  HWND hwnd() const { return hwnd_; }

  // What the message loop does with a message: the grid's keys, the window's keys, the
  // form's keyboard navigation, then the message's own window.
  void Dispatch(MSG& message);

 private:
  static LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wp, LPARAM lp);
  LRESULT HandleMessage(UINT message, WPARAM wp, LPARAM lp);

  // Building (main_window.cpp).
  void CreateControls();
  HWND CreateChild(const wchar_t* window_class, const wchar_t* text, DWORD style, int id,
                   DWORD ex_style = 0);

  // Layout at the current dpi (main_window_layout.cpp).
  void ApplyDpi();
  void Layout();
  void ArrangeToolbar(int client_width);
  void PlaceSearchForm(int client_width, int client_height);
  void LayoutColumns();
  int ButtonWidth() const;
  int TextWidthPlus10(HFONT font, const std::wstring& text) const;
  SIZE MinimumClientSize() const;
  int S(int value) const;

  // Handlers.
  void OnCommand(int id, int code, HWND control);
  bool OnGridKey(const MSG& message);
  bool DrawButton(const DRAWITEMSTRUCT& item) const;
  // The grid's notifications that are not about its cells; true when handled.
  bool OnGridNotify(const NMHDR& header, LRESULT& result);
  void OnGridContextMenu(LPARAM lp);
  // first_item_active: opened from the keyboard, with its first item active.
  void ShowRowMenu(POINT at, bool first_item_active);
  void OnFind();
  void OnSortDone();
  // After a handler that may have run a search: closes the window or ends the program
  // when that was asked for during the run.
  void AfterRun();
  void OnClose();
  FlatButton& Button(form::design::ToolButtonIndex index) const {
    return *buttons_[static_cast<std::size_t>(index)];
  }

  // form::MainView.
  std::string FieldText(form::Field field) const override;
  void SetFieldText(form::Field field, std::string_view text) override;
  bool IsChecked(form::Check box) const override;
  void ShowButton(form::Button button, bool shown) override;
  void SetStatusText(form::StatusPanel panel, std::string_view text) override;
  form::RowRange SelectedRows() const override { return grid_.SelectedRows(); }
  int CurrentRow() const override { return grid_.CurrentRow(); }
  void SetCurrentRow(int row) override { grid_.SetCurrentRow(row); }
  std::optional<std::string> AskFolder() override;
  std::optional<form::SaveAnswer> AskSaveFile() override;
  void ShowAbout() override;
  void ShowOptions() override;
  void PumpMessages() override;
  void ShowBusyCursor(bool busy) override;
  form::ErrorChoice ShowErrorBox(std::string_view title, std::string_view text) override;
  void ShowWarningBox(std::string_view title, std::string_view text) override;
  void EndProgram() override;
  void RowsReset() override { grid_.RowsReset(); }
  void BlankRowFilled() override { grid_.BlankRowFilled(); }
  void RowsAppended(int first, int count) override { grid_.RowsAppended(first, count); }
  void RowsReordered() override { grid_.RowsReordered(); }
  void RowRemoved(int row) override { grid_.RowRemoved(row); }

  HWND Child(int id) const { return GetDlgItem(hwnd_, id); }

  std::vector<std::string> args_;
  Separators separators_;
  HWND hwnd_ = nullptr;
  UINT dpi_ = 96;
  HFONT font_ = nullptr;
  HACCEL keys_ = nullptr;
  HWND focus_ = nullptr;  // the control that had the focus when the window was left

  Win32DesktopServices desktop_;
  // The worker of the form's background sorts: its end is posted to the window (while
  // there is one) as kSortDoneMessage. It outlives the form, which waits for it.
  std::atomic<HWND> wake_window_{nullptr};
  form::ThreadJobRunner sort_runner_;
  bool busy_cursor_ = false;  // a sort runs in the background
  std::unique_ptr<form::FinderForm> form_;
  IconIndexCache icons_;
  ResultGrid grid_;
  std::array<std::unique_ptr<FlatButton>, form::design::kToolButtonCount> buttons_;
  HWND status_bar_ = nullptr;
  std::unique_ptr<SideWindow> about_;
  std::unique_ptr<SideWindow> options_;
  bool close_after_run_ = false;
  bool quit_seen_ = false;  // a WM_QUIT taken from the queue inside a run
  int quit_code_ = 0;
};

}  // namespace krevona::winapp
