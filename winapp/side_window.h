// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 Krevona File Finder developers
// The About and Options windows: small windows of texts, at most one button and, for
// About, a coloured picture panel and a read-only memo, shown without making them modal,
// each made on its first showing and brought to the front on the next ones. Places are
// the design's (form/main_form_design.h), scaled to the dpi, and laid out again when the
// window moves to a monitor of another dpi.
#pragma once

#include <windows.h>

#include <functional>
#include <string>
#include <vector>

#include "form/main_form_design.h"

namespace krevona::winapp {

// Ids of the side windows' controls, after their design names as in control_ids.h, so
// that automation (and the window test) finds them with GetDlgItem.
enum SideControlId : int {
  kSideButton = 1,
  kSidePanel = 101,      // Panel1
  kSideLabelBase = 400,  // + the Label's number
  kSideMemo = 701,       // Memo1
  kSideImage = 801,      // Image1, on Panel1
};

// The id of a label ("LabelN").
int SideLabelId(const form::design::Control& label);

class SideWindow {
 public:
  struct Text {
    form::design::Control control;  // a width of 0 sizes it to its text
    int font_height = 0;            // character height in pixels at 96 dpi; 0 for the message font
    bool centred = false;
    const char* lead = "";  // put before the caption
  };
  // A panel of one colour with the application's picture on it.
  struct Picture {
    form::design::Control panel;
    COLORREF colour;
    form::design::Control image;  // placed in the panel
  };
  struct Design {
    const wchar_t* class_name;
    const char* title;
    form::design::Place window;  // the place on the screen and the client size
    bool white = false;          // a white face instead of the dialog colour
    std::vector<Text> texts;
    const Picture* picture = nullptr;               // none when null
    const form::design::Control* memo = nullptr;    // read-only; none when null
    const form::design::Control* button = nullptr;  // none when null
  };

  SideWindow(Design design, std::function<void()> on_button)
      : design_(std::move(design)), on_button_(std::move(on_button)) {}
  ~SideWindow();
  SideWindow(const SideWindow&) = delete;
  SideWindow& operator=(const SideWindow&) = delete;

  // Shows the window beside `owner`, at `dpi`, or brings it to the front.
  void Show(HWND owner, UINT dpi);
  HWND hwnd() const { return hwnd_; }

 private:
  static LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wp, LPARAM lp);
  static LRESULT CALLBACK PanelProc(HWND panel, UINT message, WPARAM wp, LPARAM lp);
  void Create(HWND owner, UINT dpi);
  // Places, fonts and the picture at dpi_.
  void Layout();
  void FreeFonts();

  Design design_;
  std::function<void()> on_button_;
  HWND hwnd_ = nullptr;
  UINT dpi_ = 96;
  HWND panel_ = nullptr;
  HWND image_ = nullptr;
  std::vector<HWND> texts_;  // one for each of design_.texts
  HWND memo_ = nullptr;
  HWND button_ = nullptr;
  std::vector<HFONT> fonts_;
  HBRUSH panel_brush_ = nullptr;
  HICON picture_ = nullptr;
};

// The designs of the two windows.
SideWindow::Design AboutDesign();
SideWindow::Design OptionsDesign();

}  // namespace krevona::winapp
