// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 Krevona File Finder developers
// Drives a running krevona-file-finder.exe from another process, as automation would:
// it finds the window and its controls by id, sets fields with WM_SETTEXT, clicks with
// BM_CLICK and reads the status bar and the grid. Messages whose data lies behind a
// pointer (SB_GETTEXTW, LVM_GETITEMTEXTW, ...) get their buffers in the window's
// process (VirtualAllocEx), since the system carries such data across processes only
// for its own classic messages.
#pragma once

#include <windows.h>

#include <chrono>
#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

namespace krevona::winapp::testing {

// The four cells of a grid row, UTF-8.
using Row = std::vector<std::string>;

class WindowDriver {
 public:
  // Starts the program with this command line after its quoted path. Fails the test
  // (and has no window) when it does not come up.
  explicit WindowDriver(const std::wstring& arguments);
  // Closes the window and waits for the program to end; kills it if it does not.
  ~WindowDriver();
  WindowDriver(const WindowDriver&) = delete;
  WindowDriver& operator=(const WindowDriver&) = delete;

  bool started() const { return window_ != nullptr; }
  HWND window() const { return window_; }
  HWND Control(int id) const { return GetDlgItem(window_, id); }

  // Waits until `done` holds or the program ends or `limit` passes; true when it holds.
  bool WaitFor(const std::function<bool()>& done,
               std::chrono::milliseconds limit = std::chrono::seconds(60)) const;

  // Closes the window as its close box would and waits for the program to end; its
  // exit code, or -1 when it did not end in time.
  int Close();
  // Waits for the program to end by itself; its exit code, or -1 when it did not end in
  // time.
  int WaitForExit();

  // A visible top-level window of the program with this class ("#32770" for a message
  // box), or null.
  HWND OwnWindow(const wchar_t* class_name) const;
  // Presses the keys together as the keyboard would (the first ones held while the
  // last is pressed), with the window in front, so the program's key state sees the
  // modifiers.
  void PressKeys(std::initializer_list<WORD> keys) const;
  // Posts a key's press and release to a control, as F5 or Delete arrive from the
  // keyboard without modifiers.
  static void PostKey(HWND control, WORD key);

  std::wstring Text(int id) const;  // WM_GETTEXT
  void SetText(int id, const std::wstring& text) const;
  void Click(int id) const;  // a posted BM_CLICK, handled in the window's own loop
  bool Checked(int id) const;
  bool Visible(int id) const { return IsWindowVisible(Control(id)) != FALSE; }
  // The control's place in the window's client area.
  RECT Place(int id) const;
  // The control that has the keyboard focus in the window's thread.
  HWND Focus() const;

  std::wstring StatusText(int part) const;
  void SetStatusText(int part, const std::wstring& text) const;
  int GridRowCount() const;
  std::string GridCell(int row, int column) const;
  std::vector<Row> GridRows() const;
  std::wstring HeaderText(int column) const;
  bool GridRowSelected(int row) const;
  // A left drag from the middle of the row's name 30 pixels to the right, with posted
  // mouse messages: press, move with the button held, release.
  void DragGridRow(int row) const;
  // Clicks the grid's header over the column, with posted mouse messages.
  void ClickHeader(int column) const;
  // Sends WM_DPICHANGED as Windows does when the window (or another of the program's,
  // `target`) moves to a monitor of `dpi`, with the suggested outer place.
  void ChangeDpi(UINT dpi, RECT suggested, HWND target = nullptr) const;
  UINT Dpi() const;

  // Saves what the screen shows of the window (or of another of the program's, `target`)
  // as a BMP file (a build artefact to look at; nothing checks it). The window is painted
  // anew first.
  bool SaveScreenshot(const std::string& path, HWND target = nullptr) const;

  // Waits for the status "Searching completed in ..." and returns the count's text.
  std::wstring WaitForCompletion() const;

 private:
  PROCESS_INFORMATION process_{};
  HWND window_ = nullptr;
};

// The rows krevona-find.exe prints (--table) for the same search.
std::vector<Row> FinderRows(const std::vector<std::string>& args);

}  // namespace krevona::winapp::testing
