// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 Krevona File Finder developers
// The main window Form1: the toolbar, the search form, the result grid and the status
// bar, built from the design (main_window_design.h), laid out at the monitor's dpi and
// wired to what does the work.
//
// A search is a SearchAdapter run inside the "Find!" handler on the GUI thread; its
// MessagePump lets every other handler run in the middle of it. The grid is a
// ResultGrid over the window's ResultTable. All controls are children of the window
// itself (the panels of the design are places, not windows), so the message loop's
// dialog navigation (Tab, Shift+Tab, label mnemonics) covers the whole form.
#pragma once

#include <windows.h>

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "platform/code_page.h"
#include "results/result_table.h"
#include "winapp/file_icons.h"
#include "winapp/flat_button.h"
#include "winapp/message_pump.h"
#include "winapp/result_grid.h"
#include "winapp/search_adapter.h"

namespace krevona::winapp {

// What the window takes from outside.
struct WindowServices {
  Separators separators;
  std::unique_ptr<CodePage> code_page;  // of the plain and ignore-case content searches
  int search_threads = 0;               // 0: the online cores
};

class MainWindow {
 public:
  // args: the command-line arguments after the program's name, as UTF-8.
  MainWindow(WindowServices services, std::vector<std::string> args);
  ~MainWindow();
  MainWindow(const MainWindow&) = delete;
  MainWindow& operator=(const MainWindow&) = delete;

  // Creates and shows the window; false when the system refuses.
  bool Create(int show);
  HWND hwnd() const { return hwnd_; }

  // What the message loop does with a message: the window's keys, the form's keyboard
  // navigation, then the message's own window.
  void Dispatch(MSG& message);

 private:
  static LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wp, LPARAM lp);
  LRESULT HandleMessage(UINT message, WPARAM wp, LPARAM lp);

  // Building (main_window.cpp).
  void CreateControls();
  HWND CreateChild(const wchar_t* window_class, const wchar_t* text, DWORD style, int id,
                   DWORD ex_style = 0);
  void ApplyArguments();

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
  void OnFind();
  void OnStop();
  void OnSelectDir();
  void OnCopyResults();
  void OnOpenUnderPointer();
  void ShowRunButtons(bool running);
  void OnClose();

  std::string FieldText(int id) const;
  void SetFieldText(int id, const std::string& text);
  bool Checked(int id) const;
  HWND Child(int id) const { return GetDlgItem(hwnd_, id); }

  std::vector<std::string> args_;
  Separators separators_;
  HWND hwnd_ = nullptr;
  UINT dpi_ = 96;
  HFONT font_ = nullptr;
  HACCEL keys_ = nullptr;
  HWND focus_ = nullptr;  // the control that had the focus when the window was left

  ResultTable table_;
  IconIndexCache icons_;
  ResultGrid grid_;
  std::array<std::unique_ptr<FlatButton>, 7> buttons_;  // in the toolbar's order
  FlatButton* find_button_ = nullptr;
  FlatButton* stop_button_ = nullptr;
  HWND status_bar_ = nullptr;
  MessagePump pump_;
  std::unique_ptr<SearchAdapter> search_;
  bool close_after_run_ = false;
};

}  // namespace krevona::winapp
