// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 Krevona File Finder developers
// A flat toolbar button: a picture above its caption, with a raised panel only while
// the mouse is over it and a sunken one while it is pressed.
//
// It is a standard push button drawn by its owner, so it clicks on BM_CLICK, tells its
// parent BN_CLICKED and is a push button to screen readers. Like the toolbar buttons it
// stands for, it keeps no focus: a click gives the focus back to the control that had it.
#pragma once

#include <windows.h>

#include <string>

namespace krevona::winapp {

class FlatButton {
 public:
  FlatButton(int id, std::wstring caption, int picture_id);
  ~FlatButton();
  FlatButton(const FlatButton&) = delete;
  FlatButton& operator=(const FlatButton&) = delete;

  void Create(HWND parent);
  HWND hwnd() const { return hwnd_; }
  int id() const { return id_; }
  // Whether the button is on show in the toolbar (its own flag: while the window is
  // still hidden, IsWindowVisible says no for every child).
  bool Shown() const { return (GetWindowLongPtrW(hwnd_, GWL_STYLE) & WS_VISIBLE) != 0; }
  const std::wstring& caption() const { return caption_; }

  // The picture for this dpi (loaded again only when the size changes).
  void SetDpi(UINT dpi);
  // The width the caption needs in `font`, with its margins.
  int CaptionWidth(HDC dc) const;

  // The parent's WM_DRAWITEM for this button.
  void Draw(const DRAWITEMSTRUCT& item) const;
  // The parent's BN_CLICKED for this button, before it acts: a click by the mouse gave
  // the button the focus, which goes back where it was.
  void ReturnFocus() const;

 private:
  static LRESULT CALLBACK Subclass(HWND window, UINT message, WPARAM wp, LPARAM lp, UINT_PTR id,
                                   DWORD_PTR self);

  int id_;
  std::wstring caption_;
  int picture_id_;
  HWND hwnd_ = nullptr;
  HICON picture_ = nullptr;
  int picture_size_ = 0;
  UINT dpi_ = 96;
  bool hot_ = false;
  HWND focus_before_ = nullptr;
};

}  // namespace krevona::winapp
