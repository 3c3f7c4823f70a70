// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 Krevona File Finder developers
// The About and Options windows: small windows of texts and at most one button, shown
// without making them modal, each made on its first showing and brought to the front
// on the next ones. Places are the design's (form/main_form_design.h), scaled to the
// main window's dpi.
#pragma once

#include <windows.h>

#include <functional>
#include <string>
#include <vector>

#include "form/main_form_design.h"

namespace krevona::winapp {

class SideWindow {
 public:
  struct Design {
    const wchar_t* class_name;
    const char* title;
    form::design::Place window;  // the place on the screen and the client size
    std::vector<form::design::Control> texts;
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
  void Create(HWND owner, UINT dpi);

  Design design_;
  std::function<void()> on_button_;
  HWND hwnd_ = nullptr;
  HFONT font_ = nullptr;
};

// The designs of the two windows.
SideWindow::Design AboutDesign();
SideWindow::Design OptionsDesign();

}  // namespace krevona::winapp
