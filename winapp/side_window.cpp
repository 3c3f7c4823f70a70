// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 Krevona File Finder developers
#include "winapp/side_window.h"

#include "platform/win32/integer_cast.h"
#include "platform/win32/wide_text.h"
#include "winapp/dpi.h"

namespace krevona::winapp {

namespace {

namespace design = form::design;

constexpr int kButtonId = 1;
constexpr DWORD kStyle = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_CLIPCHILDREN;

}  // namespace

SideWindow::~SideWindow() {
  if (hwnd_) DestroyWindow(hwnd_);
  if (font_) DeleteObject(font_);
}

void SideWindow::Show(HWND owner, UINT dpi) {
  if (!hwnd_) Create(owner, dpi);
  if (!hwnd_) return;
  ShowWindow(hwnd_, SW_SHOWNORMAL);
  SetForegroundWindow(hwnd_);
}

void SideWindow::Create(HWND owner, UINT dpi) {
  HINSTANCE instance = GetModuleHandleW(nullptr);
  WNDCLASSEXW window_class{};
  window_class.cbSize = sizeof window_class;
  window_class.lpfnWndProc = &SideWindow::WindowProc;
  window_class.hInstance = instance;
  window_class.hCursor = LoadCursorW(nullptr, IDC_ARROW);
  window_class.hbrBackground = win32::FromInteger<HBRUSH>(INT_PTR{COLOR_BTNFACE + 1});
  window_class.lpszClassName = design_.class_name;
  RegisterClassExW(&window_class);  // fails harmlessly when it is registered already

  auto s = [dpi](int value) { return Scale(value, dpi); };
  const design::Place& at = design_.window;
  const SIZE outer = OuterSize({s(at.width), s(at.height)}, kStyle, 0, dpi);
  // Owned by the main window: it stays above it and goes with it.
  hwnd_ =
      CreateWindowExW(0, design_.class_name, win32::WideFromUtf8(design_.title).c_str(), kStyle,
                      s(at.left), s(at.top), outer.cx, outer.cy, owner, nullptr, instance, this);
  if (!hwnd_) return;
  font_ = CreateMessageFont(dpi);
  auto child = [&](const wchar_t* window_class, const design::Control& control, DWORD style,
                   int id) {
    const design::Place& place = control.place;
    HWND made =
        CreateWindowExW(0, window_class, win32::WideFromUtf8(control.caption).c_str(),
                        WS_CHILD | WS_VISIBLE | style, s(place.left), s(place.top), s(place.width),
                        s(place.height), hwnd_, win32::ControlIdHandle(id), instance, nullptr);
    SendMessageW(made, WM_SETFONT, reinterpret_cast<WPARAM>(font_), FALSE);
    return made;
  };
  for (const design::Control& text : design_.texts) {
    HWND label = child(L"STATIC", text, SS_LEFT | SS_NOPREFIX, 0);
    if (text.place.width == 0) {
      // Sized to its text, as far as the window's right edge.
      HDC dc = GetDC(label);
      HGDIOBJ old = SelectObject(dc, font_);
      RECT bounds{0, 0, s(at.width) - s(text.place.left), 0};
      const std::wstring caption = win32::WideFromUtf8(text.caption);
      DrawTextW(dc, caption.c_str(), static_cast<int>(caption.size()), &bounds,
                DT_CALCRECT | DT_WORDBREAK | DT_NOPREFIX);
      SelectObject(dc, old);
      ReleaseDC(label, dc);
      SetWindowPos(label, nullptr, 0, 0, bounds.right, bounds.bottom, SWP_NOMOVE | SWP_NOZORDER);
    }
  }
  if (design_.button) {
    SetFocus(child(L"BUTTON", *design_.button, WS_TABSTOP | BS_PUSHBUTTON, kButtonId));
  }
}

LRESULT CALLBACK SideWindow::WindowProc(HWND window, UINT message, WPARAM wp, LPARAM lp) {
  SideWindow* self = nullptr;
  if (message == WM_NCCREATE) {
    self = static_cast<SideWindow*>(win32::FromInteger<CREATESTRUCTW*>(lp)->lpCreateParams);
    SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(self));
  } else {
    self = win32::FromInteger<SideWindow*>(GetWindowLongPtrW(window, GWLP_USERDATA));
  }
  switch (message) {
    case WM_COMMAND:
      if (self && LOWORD(wp) == kButtonId && HIWORD(wp) == BN_CLICKED && self->on_button_) {
        self->on_button_();
      }
      return 0;
    case WM_CLOSE:
      // Closing hides it; the next showing brings it back as it was.
      ShowWindow(window, SW_HIDE);
      return 0;
    case WM_NCDESTROY:
      if (self) self->hwnd_ = nullptr;
      break;
    default: break;
  }
  return DefWindowProcW(window, message, wp, lp);
}

SideWindow::Design AboutDesign() {
  return {L"KrevonaFileFinder.AboutDlg",
          design::kAboutTitle,
          design::kAboutWindow,
          {design::kAboutName, design::kAboutWeb, design::kAboutCopyright, design::kAboutThirdParty,
           design::kAboutCredit},
          nullptr};
}

SideWindow::Design OptionsDesign() {
  return {L"KrevonaFileFinder.ConfigDlg",
          design::kOptionsTitle,
          design::kOptionsWindow,
          {design::kOptionsCaption, design::kOptionsNote},
          &design::kOptionsAdd};
}

}  // namespace krevona::winapp
