// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 Krevona File Finder developers
#include "winapp/side_window.h"

#include <charconv>
#include <string_view>
#include <utility>

#include "platform/win32/integer_cast.h"
#include "platform/win32/wide_text.h"
#include "winapp/dpi.h"
#include "winapp/pictures.h"

namespace krevona::winapp {

namespace {

namespace design = form::design;

// Builds small windows from a Design and keeps them, hidden, between showings. Show calls Create
// the first time; Create makes the controls with no size, and Layout then gives them places, fonts
// and the picture for dpi_, as it does again on WM_DPICHANGED. WindowProc finds its object through
// the window's user data, stored at WM_NCCREATE, and PanelProc reads the same pointer from its
// parent. The fonts, the panel brush and the picture belong to the SideWindow, and its destructor
// frees them after the window.
constexpr DWORD kStyle = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_CLIPCHILDREN;
constexpr const wchar_t* kPanelClass = L"KrevonaFileFinder.PicturePanel";

// SWP_NOZORDER keeps the order in which Create made the controls; the tab order and the clipping
// of labels depend on it.
void Place(HWND control, const design::Place& place, UINT dpi) {
  SetWindowPos(control, nullptr, Scale(place.left, dpi), Scale(place.top, dpi),
               Scale(place.width, dpi), Scale(place.height, dpi), SWP_NOZORDER | SWP_NOACTIVATE);
}

// The text with its line breaks as CR LF, as edits take them.
std::wstring WithCrLf(const std::wstring& text) {
  // "a\nb" becomes "a\r\nb". The input must use bare LF, as a CR already there would be doubled.
  std::wstring result;
  for (const wchar_t c : text) {
    if (c == L'\n') result += L'\r';
    result += c;
  }
  return result;
}

// The message font at `character_height` pixels, East European, draft quality, variable
// pitch; the caller deletes it.
HFONT CreateTextFont(HFONT message_font, int character_height) {
  // GetObjectW fills a copy, so the message font itself stays unchanged.
  LOGFONTW font{};
  GetObjectW(message_font, sizeof font, &font);
  // A negative height asks for the height of the characters; a positive one would mean the whole
  // cell, with its internal leading.
  font.lfHeight = -character_height;
  // With a width of 0 the font mapper picks the width that suits the height.
  font.lfWidth = 0;
  font.lfCharSet = EASTEUROPE_CHARSET;
  font.lfQuality = DRAFT_QUALITY;
  font.lfPitchAndFamily = VARIABLE_PITCH;
  return CreateFontIndirectW(&font);
}

}  // namespace

// For "Label12" the five letters are skipped, 12 is read and the id is 412. The name must have at
// least five characters; without digits after them the number stays 0 and the id is kSideLabelBase
// itself.
int SideLabelId(const design::Control& label) {
  const std::string_view name = label.name;
  int number = 0;
  std::from_chars(name.data() + 5, name.data() + name.size(), number);  // after "Label"
  return kSideLabelBase + number;
}

// The window goes first, so that no control still uses a font, the brush or the picture when they
// are deleted. If it went earlier with its owner, WM_NCDESTROY has cleared hwnd_ and it is not
// destroyed twice.
SideWindow::~SideWindow() {
  if (hwnd_) DestroyWindow(hwnd_);
  FreeFonts();
  if (panel_brush_) DeleteObject(panel_brush_);
  if (picture_) DestroyIcon(picture_);
}

// Call it only when no live control uses these fonts: Layout does so after handing out new ones,
// the destructor after destroying the window.
void SideWindow::FreeFonts() {
  for (HFONT font : fonts_) DeleteObject(font);
  fonts_.clear();
}

// `owner` and `dpi` count only when the window is made; later changes of dpi arrive as
// WM_DPICHANGED. If creation fails nothing is shown, and the next call tries again.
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
  // A system colour is given to a window class as its index plus one, so that it can't be mistaken
  // for a null brush. Neither kind of brush has to be deleted here.
  window_class.hbrBackground = design_.white
                                   ? static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH))
                                   : win32::FromInteger<HBRUSH>(INT_PTR{COLOR_BTNFACE + 1});
  window_class.lpszClassName = design_.class_name;
  RegisterClassExW(&window_class);  // fails harmlessly when it is registered already

  dpi_ = dpi;
  auto s = [dpi](int value) { return Scale(value, dpi); };
  const design::Place& at = design_.window;
  // The design gives the client size, while CreateWindowExW takes the size with the frame.
  const SIZE outer = OuterSize({s(at.width), s(at.height)}, kStyle, 0, dpi);
  // Owned by the main window: it stays above it and goes with it.
  hwnd_ =
      CreateWindowExW(0, design_.class_name, win32::WideFromUtf8(design_.title).c_str(), kStyle,
                      s(at.left), s(at.top), outer.cx, outer.cy, owner, nullptr, instance, this);
  if (!hwnd_) return;
  // Children in tab order, which is also their order from the top: the panel, made first,
  // stays over a label that reaches into it (the name's), as labels clip themselves
  // against their siblings above. Layout places them.
  auto child = [&](HWND parent, const wchar_t* child_class, const std::wstring& text, DWORD style,
                   DWORD ex_style, int id) {
    // For a child window the menu argument carries the control's id, the one that GetDlgItem looks
    // for and WM_COMMAND reports.
    return CreateWindowExW(ex_style, child_class, text.c_str(), WS_CHILD | WS_VISIBLE | style, 0, 0,
                           0, 0, parent, win32::ControlIdHandle(id), instance, nullptr);
  };
  if (design_.picture) {
    WNDCLASSEXW panel_class{};
    panel_class.cbSize = sizeof panel_class;
    panel_class.lpfnWndProc = &SideWindow::PanelProc;
    panel_class.hInstance = instance;
    panel_class.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    panel_class.lpszClassName = kPanelClass;
    RegisterClassExW(&panel_class);
    // Made before the panel, so that it is there for the panel's first erase.
    panel_brush_ = CreateSolidBrush(design_.picture->colour);
    panel_ = child(hwnd_, kPanelClass, L"", WS_CLIPCHILDREN, 0, kSidePanel);
    // An owner-drawn static sends WM_DRAWITEM to its parent, here the panel, so the picture is
    // painted in PanelProc.
    image_ = child(panel_, L"STATIC", L"", SS_OWNERDRAW, 0, kSideImage);
  }
  for (const Text& text : design_.texts) {
    const std::wstring caption = win32::WideFromUtf8(std::string(text.lead) + text.control.caption);
    // One handle is pushed for each text, in order, as Layout pairs texts_ with design_.texts by
    // index. SS_NOPREFIX shows an "&" as it is instead of underlining the next letter.
    texts_.push_back(child(hwnd_, L"STATIC", WithCrLf(caption),
                           WS_CLIPSIBLINGS | (text.centred ? SS_CENTER : SS_LEFT) | SS_NOPREFIX, 0,
                           SideLabelId(text.control)));
  }
  if (design_.memo) {
    memo_ = child(hwnd_, L"EDIT", WithCrLf(win32::WideFromUtf8(design_.memo->caption)),
                  WS_TABSTOP | ES_MULTILINE | ES_READONLY, WS_EX_CLIENTEDGE, kSideMemo);
  }
  if (design_.button) {
    button_ = child(hwnd_, L"BUTTON", win32::WideFromUtf8(design_.button->caption),
                    WS_TABSTOP | BS_PUSHBUTTON, 0, kSideButton);
  }
  Layout();
  if (HWND first = memo_ ? memo_ : button_) SetFocus(first);
}

// dpi_ must be set before the call. The new fonts are gathered in a local vector while the old
// ones stay alive in fonts_ until each control has been switched over.
void SideWindow::Layout() {
  const UINT dpi = dpi_;
  std::vector<HFONT> fonts{CreateMessageFont(dpi)};
  HFONT message_font = fonts.front();
  auto set_font = [](HWND control, HFONT font) {
    SendMessageW(control, WM_SETFONT, reinterpret_cast<WPARAM>(font), TRUE);
  };
  if (panel_) {
    Place(panel_, design_.picture->panel.place, dpi);
    Place(image_, design_.picture->image.place, dpi);
    // The picture is loaded anew for the scaled width, and the image is invalidated so that it is
    // drawn from the new handle. If picture_ is null, PanelProc paints the colour alone.
    if (picture_) DestroyIcon(picture_);
    picture_ = LoadAboutPicture(Scale(design_.picture->image.place.width, dpi));
    InvalidateRect(image_, nullptr, TRUE);
  }
  const int client_width = Scale(design_.window.width, dpi);
  for (std::size_t i = 0; i < texts_.size(); ++i) {
    const Text& text = design_.texts[i];
    HWND label = texts_[i];
    HFONT font = message_font;
    // Texts with a height of 0 share the message font; each other text gets a font of its own,
    // kept in `fonts` so that it is freed with the rest.
    if (text.font_height > 0) {
      font = CreateTextFont(message_font, Scale(text.font_height, dpi));
      fonts.push_back(font);
    }
    set_font(label, font);
    const design::Place& place = text.control.place;
    if (place.width > 0) {
      Place(label, place, dpi);
      continue;
    }
    // Sized to its text, and wrapped at a word where it would run past the window's
    // right edge.
    const int left = Scale(place.left, dpi);
    // The font must be selected for measuring, since a fresh device context holds the default one
    // and would give the wrong size.
    HDC dc = GetDC(label);
    HGDIOBJ old = SelectObject(dc, font);
    // The right edge is the widest line allowed: a client width of 300 with the label at 20 leaves
    // 280. DT_CALCRECT draws nothing; it narrows the rectangle to shorter text and sets the bottom
    // to the height of the lines. As left and top are 0, right and bottom are then the label's
    // size.
    RECT bounds{0, 0, client_width - left, 0};
    // One character more than the text, for the terminator that GetWindowTextW writes; the length
    // it returns leaves that out.
    std::wstring caption(static_cast<std::size_t>(GetWindowTextLengthW(label)) + 1, L'\0');
    const int length = GetWindowTextW(label, caption.data(), static_cast<int>(caption.size()));
    DrawTextW(dc, caption.c_str(), length, &bounds, DT_CALCRECT | DT_WORDBREAK | DT_NOPREFIX);
    SelectObject(dc, old);
    ReleaseDC(label, dc);
    SetWindowPos(label, nullptr, left, Scale(place.top, dpi), bounds.right, bounds.bottom,
                 SWP_NOZORDER | SWP_NOACTIVATE);
  }
  if (memo_) {
    set_font(memo_, message_font);
    Place(memo_, design_.memo->place, dpi);
  }
  if (button_) {
    set_font(button_, message_font);
    Place(button_, design_.button->place, dpi);
  }
  // By now the controls hold fonts from the new vector, so the old handles can be deleted. Doing
  // this earlier would leave controls drawing with deleted fonts.
  FreeFonts();
  fonts_ = std::move(fonts);
}

// Some messages, such as WM_GETMINMAXINFO, arrive before WM_NCCREATE, when no pointer is stored
// yet; hence the tests of `self`. WM_NCCREATE itself goes on to DefWindowProcW, whose result lets
// the creation continue.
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
      if (self && LOWORD(wp) == kSideButton && HIWORD(wp) == BN_CLICKED && self->on_button_) {
        self->on_button_();
      }
      return 0;
    case WM_CTLCOLORSTATIC:
      // Labels and the read-only memo on a white face.
      if (self && self->design_.white) {
        HDC dc = win32::FromInteger<HDC>(wp);
        SetBkColor(dc, RGB(255, 255, 255));
        SetTextColor(dc, GetSysColor(COLOR_WINDOWTEXT));
        // The returned brush fills the control's background, while SetBkColor covers only the area
        // behind the letters; both must be white. A stock brush needs no deleting.
        return reinterpret_cast<LRESULT>(GetStockObject(WHITE_BRUSH));
      }
      break;
    case WM_DPICHANGED:
      if (self) {
        self->dpi_ = HIWORD(wp);
        // The design's client size at the new dpi, where Windows suggests; the frame is
        // taken as it is now, already drawn at the new dpi.
        const design::Place& at = self->design_.window;
        RECT outer{};
        RECT client{};
        GetWindowRect(window, &outer);
        GetClientRect(window, &client);
        // The frame is the outer size less the client size; client.left is 0, so client.right is
        // the width. With an outer width of 416 and a client width of 400 the frame takes 16, and
        // a scaled design width of 600 gives a window of 616.
        const int width = Scale(at.width, self->dpi_) + (outer.right - outer.left) - client.right;
        const int height =
            Scale(at.height, self->dpi_) + (outer.bottom - outer.top) - client.bottom;
        const auto* suggested = win32::FromInteger<const RECT*>(lp);
        SetWindowPos(window, nullptr, suggested->left, suggested->top, width, height,
                     SWP_NOZORDER | SWP_NOACTIVATE);
        self->Layout();
      }
      return 0;
    case WM_SETFOCUS:
      // Activated, it hands the focus on to its control (the memo or the button).
      if (self && (self->memo_ || self->button_)) {
        SetFocus(self->memo_ ? self->memo_ : self->button_);
        return 0;
      }
      break;
    case WM_CLOSE:
      // Closing hides it; the next showing brings it back as it was.
      ShowWindow(window, SW_HIDE);
      return 0;
    case WM_NCDESTROY:
      // This is the last message of the window, also when it is destroyed along with its owner.
      // Clearing the handle keeps the destructor from destroying it again.
      if (self) self->hwnd_ = nullptr;
      break;
    default: break;
  }
  return DefWindowProcW(window, message, wp, lp);
}

// The panel stores no pointer of its own. Its parent's is set before the panel is created, as
// WM_NCCREATE comes first.
LRESULT CALLBACK SideWindow::PanelProc(HWND panel, UINT message, WPARAM wp, LPARAM lp) {
  const auto* self =
      win32::FromInteger<const SideWindow*>(GetWindowLongPtrW(GetParent(panel), GWLP_USERDATA));
  switch (message) {
    case WM_ERASEBKGND:
      if (self && self->panel_brush_) {
        RECT area{};
        GetClientRect(panel, &area);
        FillRect(win32::FromInteger<HDC>(wp), &area, self->panel_brush_);
        // A result other than zero tells Windows that the background is done, so the class needs
        // no brush.
        return 1;
      }
      break;
    case WM_DRAWITEM: {
      // The picture over the panel's colour, its transparent parts showing the colour.
      const auto* item = win32::FromInteger<const DRAWITEMSTRUCT*>(lp);
      if (!self || wp != static_cast<WPARAM>(kSideImage)) break;
      // The colour goes down first, because DI_NORMAL leaves what lies under the transparent
      // parts.
      FillRect(item->hDC, &item->rcItem, self->panel_brush_);
      if (self->picture_) {
        DrawIconEx(item->hDC, item->rcItem.left, item->rcItem.top, self->picture_,
                   item->rcItem.right - item->rcItem.left, item->rcItem.bottom - item->rcItem.top,
                   0, nullptr, DI_NORMAL);
      }
      return TRUE;
    }
    default: break;
  }
  return DefWindowProcW(panel, message, wp, lp);
}

SideWindow::Design AboutDesign() {
  // Static, because the Design keeps only a pointer to it and outlives this call.
  static const SideWindow::Picture kPicture{
      design::kAboutPanel,
      RGB(design::kAboutPanelColour.red, design::kAboutPanelColour.green,
          design::kAboutPanelColour.blue),
      design::kAboutImage};
  return {L"KrevonaFileFinder.AboutDlg",
          design::kAboutTitle,
          design::kAboutWindow,
          true,
          {{design::kAboutName, design::kAboutNameFontHeight, true},
           {design::kAboutWeb, design::kAboutWebFontHeight, true},
           {design::kAboutCopyright},
           // Three paragraphs, one empty line between them; the first two are empty.
           {design::kAboutThirdParty, 0, false, "\n\n\n\n"}},
          &kPicture,
          &design::kAboutCredit,
          nullptr};
}

// The values follow the order of Design's fields: the two nulls stand for the picture and the
// memo, and the last one is the button. A field added in the middle would shift them, here and in
// AboutDesign.
SideWindow::Design OptionsDesign() {
  return {L"KrevonaFileFinder.ConfigDlg",
          design::kOptionsTitle,
          design::kOptionsWindow,
          false,
          {{design::kOptionsCaption}, {design::kOptionsNote}},
          nullptr,
          nullptr,
          &design::kOptionsAdd};
}

}  // namespace krevona::winapp
