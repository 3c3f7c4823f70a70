// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 Krevona File Finder developers
#include "winapp/flat_button.h"

#include <commctrl.h>
#include <uxtheme.h>
#include <vssym32.h>

#include <utility>

#include "platform/win32/integer_cast.h"
#include "winapp/dpi.h"
#include "winapp/pictures.h"

namespace krevona::winapp {

namespace {
constexpr int kSpacing = 4;        // between picture and caption, at 96 dpi
constexpr int kCaptionMargin = 4;  // left and right of the caption, at 96 dpi
}  // namespace

FlatButton::FlatButton(int id, std::wstring caption, int picture_id)
    : id_(id), caption_(std::move(caption)), picture_id_(picture_id) {}

FlatButton::~FlatButton() {
  if (picture_) DestroyIcon(picture_);
}

// The window holds a bare pointer to this object as its subclass data, so the object must stay at
// its address until the window is destroyed. Being owner-drawn, the button has its parent sent
// WM_DRAWITEM, whose structure Draw takes. It starts at size zero and shows nothing until it is
// given a place.
void FlatButton::Create(HWND parent) {
  hwnd_ = CreateWindowExW(0, L"BUTTON", caption_.c_str(),
                          WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON | BS_OWNERDRAW, 0, 0, 0, 0, parent,
                          win32::ControlIdHandle(id_), GetModuleHandleW(nullptr), nullptr);
  SetWindowSubclass(hwnd_, &FlatButton::Subclass, 1, reinterpret_cast<DWORD_PTR>(this));
}

void FlatButton::SetDpi(UINT dpi) {
  dpi_ = dpi;
  const int size = NearestPictureSize(Scale(kPictureDesignSize, dpi));
  // Two dpis can share a nearest picture size, and the icon is then kept. Without a picture the
  // load is tried again on each call.
  if (size == picture_size_ && picture_) return;
  if (picture_) DestroyIcon(picture_);
  picture_ = LoadPicture(picture_id_, size);
  picture_size_ = size;
}

// Measures with the font selected into dc, so that must be the font the caption is drawn in. The
// margin counts on both sides: at 144 dpi it adds 2 x 6 pixels.
int FlatButton::CaptionWidth(HDC dc) const {
  SIZE extent{};
  GetTextExtentPoint32W(dc, caption_.c_str(), static_cast<int>(caption_.size()), &extent);
  return extent.cx + 2 * Scale(kCaptionMargin, dpi_);
}

void FlatButton::Draw(const DRAWITEMSTRUCT& item) const {
  HDC dc = item.hDC;
  const RECT box = item.rcItem;
  const bool pressed = (item.itemState & ODS_SELECTED) != 0;
  // The whole box is painted on every draw, which wipes an earlier hot or pressed edge and lets
  // Subclass invalidate without erasing.
  FillRect(dc, &box, GetSysColorBrush(COLOR_BTNFACE));
  if (pressed || hot_) {
    // The theme's toolbar button where themes are on, a plain edge where they are not.
    bool drawn = false;
    // No theme handle, or a failed draw, leaves drawn false, and the plain edge below is used.
    if (HTHEME theme = OpenThemeData(hwnd_, L"TOOLBAR")) {
      drawn = SUCCEEDED(
          DrawThemeBackground(theme, dc, TP_BUTTON, pressed ? TS_PRESSED : TS_HOT, &box, nullptr));
      CloseThemeData(theme);
    }
    if (!drawn) {
      RECT edge = box;
      DrawEdge(dc, &edge, pressed ? BDR_SUNKENOUTER : BDR_RAISEDINNER, BF_RECT);
    }
  }
  TEXTMETRICW metrics{};
  GetTextMetricsW(dc, &metrics);
  const int picture = Scale(kPictureDesignSize, dpi_);
  const int block = picture + Scale(kSpacing, dpi_) + metrics.tmHeight;
  const int shift = pressed ? 1 : 0;
  // Picture, gap and caption are centred as one block: 24 + 4 + 15 = 43 in a box 60 high starts 8
  // down. A pressed button moves its content one pixel right and down.
  const int top = box.top + (box.bottom - box.top - block) / 2 + shift;
  if (picture_) {
    // The held size may differ from the scaled one by a pixel or two: centred in its box.
    const int left = box.left + (box.right - box.left - picture_size_) / 2 + shift;
    DrawIconEx(dc, left, top + (picture - picture_size_) / 2, picture_, picture_size_,
               picture_size_, 0, nullptr, DI_NORMAL);
  }
  RECT text = box;
  text.top = top + picture + Scale(kSpacing, dpi_);
  text.bottom = text.top + metrics.tmHeight;
  OffsetRect(&text, shift, 0);
  SetBkMode(dc, TRANSPARENT);
  // Only the caption shows the disabled state; the picture is drawn the same either way.
  SetTextColor(dc, GetSysColor((item.itemState & ODS_DISABLED) ? COLOR_GRAYTEXT : COLOR_BTNTEXT));
  DrawTextW(dc, caption_.c_str(), static_cast<int>(caption_.size()), &text,
            DT_CENTER | DT_TOP | DT_SINGLELINE | DT_NOPREFIX);
}

// Gives the focus back only if the button still has it. The remembered window may be gone by now
// and its handle reused, so it must still exist and lie under the same parent.
void FlatButton::ReturnFocus() const {
  if (GetFocus() == hwnd_ && focus_before_ && IsWindow(focus_before_) &&
      IsChild(GetParent(hwnd_), focus_before_)) {
    SetFocus(focus_before_);
  }
}

LRESULT CALLBACK FlatButton::Subclass(HWND window, UINT message, WPARAM wp, LPARAM lp,
                                      UINT_PTR /*id*/, DWORD_PTR self_data) {
  auto* self = win32::FromInteger<FlatButton*>(self_data);
  switch (message) {
    // wp is the window that loses the focus, null if there was none; ReturnFocus tests for that.
    case WM_SETFOCUS: self->focus_before_ = win32::FromInteger<HWND>(wp); break;
    case WM_MOUSEMOVE:
      // A leave request is good for one WM_MOUSELEAVE, so it is made anew each time the pointer
      // enters. The flag keeps further moves from asking and repainting again.
      if (!self->hot_) {
        self->hot_ = true;
        TRACKMOUSEEVENT track{sizeof track, TME_LEAVE, window, 0};
        TrackMouseEvent(&track);
        InvalidateRect(window, nullptr, FALSE);
      }
      break;
    case WM_MOUSELEAVE:
      self->hot_ = false;
      InvalidateRect(window, nullptr, FALSE);
      break;
    // The subclass has to come off before the window is gone; the message itself still goes on
    // down the chain.
    case WM_NCDESTROY: RemoveWindowSubclass(window, &FlatButton::Subclass, 1); break;
    default: break;
  }
  return DefSubclassProc(window, message, wp, lp);
}

}  // namespace krevona::winapp
