// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 Krevona File Finder developers
#include "winapp/main_window.h"

#include <commctrl.h>
#include <oleacc.h>
#include <shobjidl.h>

#include <algorithm>

#include "form/error_text.h"
#include "form/options_form.h"
#include "form/save_choice.h"
#include "platform/win32/integer_cast.h"
#include "platform/win32/wide_text.h"
#include "platform/win32_desktop/shell_services.h"
#include "results/row_actions.h"
#include "winapp/control_ids.h"
#include "winapp/dpi.h"
#include "winapp/error_box.h"
#include "winapp/resource_ids.h"

namespace krevona::winapp {

using win32::Utf8FromWide;
using win32::WideFromUtf8;
namespace design = form::design;

namespace {

// The search form's controls in the order of their windows, which is the order Tab
// walks the fields in (the design's tab order) and puts each label just before the
// field it names. The grid stands in its tab place and is made apart.
struct FormControl {
  int id;
  const wchar_t* window_class;
  const design::Control* design;
  DWORD style;
};

constexpr DWORD kEdit = WS_TABSTOP | ES_AUTOHSCROLL;
constexpr DWORD kDigitsEdit = kEdit | ES_NUMBER;  // accepts only digits when typed
constexpr DWORD kCheckBox = WS_TABSTOP | BS_AUTOCHECKBOX;
constexpr DWORD kLabel = SS_LEFT | SS_NOPREFIX;

constexpr FormControl kFormControls[] = {
    {kNameLabel, L"STATIC", &design::kNameLabel, kLabel},
    {kNameEdit, L"EDIT", &design::kNameEdit, kEdit},
    {kContentLabel, L"STATIC", &design::kContentLabel, kLabel},
    {kContentEdit, L"EDIT", &design::kContentEdit, kEdit},
    {kPathLabel, L"STATIC", &design::kPathLabel, kLabel},
    {kPathEdit, L"EDIT", &design::kPathEdit, kEdit},
    {kGrid, nullptr, &design::kGrid, 0},
    {kHexBox, L"BUTTON", &design::kHexBox, kCheckBox},
    {kUnicodeBox, L"BUTTON", &design::kUnicodeBox, kCheckBox},
    {kIgnoreCaseBox, L"BUTTON", &design::kIgnoreCaseBox, kCheckBox},
    {kSubdirsBox, L"BUTTON", &design::kSubdirsBox, kCheckBox},
    {kSizeDashLabel, L"STATIC", &design::kSizeDashLabel, kLabel},
    {kMaxSizeEdit, L"EDIT", &design::kMaxSizeEdit, kDigitsEdit},
    {kExcludeLabel, L"STATIC", &design::kExcludeLabel, kLabel},
    {kExcludeEdit, L"EDIT", &design::kExcludeEdit, kEdit},
    {kSizeLabel, L"STATIC", &design::kSizeLabel, kLabel},
    {kMinSizeEdit, L"EDIT", &design::kMinSizeEdit, kDigitsEdit},
};

// The toolbar buttons' control ids, in the design's toolbar order.
constexpr int kButtonIds[design::kToolButtonCount] = {
    kSelectDirButton, kSaveButton, kCopyResultsButton, kOptionsButton,
    kAboutButton,     kFindButton, kStopButton,
};

// The edits the form reads, with their ids.
struct FieldControl {
  form::Field field;
  int id;
};
constexpr FieldControl kFields[] = {
    {form::Field::kName, kNameEdit},       {form::Field::kContent, kContentEdit},
    {form::Field::kPath, kPathEdit},       {form::Field::kMinSize, kMinSizeEdit},
    {form::Field::kMaxSize, kMaxSizeEdit}, {form::Field::kExclude, kExcludeEdit},
};

int FieldId(form::Field field) {
  for (const auto& [f, id] : kFields) {
    if (f == field) return id;
  }
  return kNameEdit;
}

// The grid's popup menu's commands: 1 + the item's index in the design's menu.
constexpr int MenuCommand(design::MenuItemIndex item) { return 1 + item; }

// The name screen readers give a control, where the label before it does not fit.
void SetAccessibleName(HWND control, const char* name) {
  IAccPropServices* services = nullptr;
  if (FAILED(CoCreateInstance(CLSID_AccPropServices, nullptr, CLSCTX_INPROC_SERVER,
                              IID_IAccPropServices, reinterpret_cast<void**>(&services)))) {
    return;
  }
  const std::wstring wide = WideFromUtf8(name);
  services->SetHwndPropStr(control, static_cast<DWORD>(OBJID_CLIENT), CHILDID_SELF, PROPID_ACC_NAME,
                           wide.c_str());
  services->Release();
}

// Posted by the sort's worker when it is done; the window's thread then applies the order.
constexpr UINT kSortDoneMessage = WM_APP + 1;

form::FormSetup MakeFormSetup(WindowServices& services, form::JobRunner& sort_runner) {
  form::FormSetup setup;
  setup.job_runner = &sort_runner;
  setup.separators = services.separators;
  setup.code_page = std::move(services.code_page);
  setup.search_threads = services.search_threads;
  return setup;
}

std::wstring WindowText(HWND window) {
  std::wstring text(static_cast<std::size_t>(GetWindowTextLengthW(window)) + 1, L'\0');
  text.resize(
      static_cast<std::size_t>(GetWindowTextW(window, text.data(), static_cast<int>(text.size()))));
  return text;
}

bool IsEdit(int id) { return id > 200 && id < 300; }

bool KeyDown(int key) { return (GetKeyState(key) & 0x8000) != 0; }

}  // namespace

MainWindow::MainWindow(WindowServices services, std::vector<std::string> args)
    : args_(std::move(args)),
      separators_(services.separators),
      sort_runner_([this] {
        // On the worker. Without a window no message goes, and nobody waits for one.
        if (HWND window = wake_window_.load()) PostMessageW(window, kSortDoneMessage, 0, 0);
      }),
      form_(std::make_unique<form::FinderForm>(static_cast<form::MainView&>(*this), desktop_,
                                               MakeFormSetup(services, sort_runner_))),
      icons_([](std::string_view key) { return win32::FileTypeIconIndex(key); }),
      grid_(form_->rows(), icons_) {
  for (int i = 0; i < design::kToolButtonCount; ++i) {
    const design::ToolButton& button = design::kToolButtons[static_cast<std::size_t>(i)];
    // The pictures' resources are numbered in the toolbar's order.
    buttons_[static_cast<std::size_t>(i)] = std::make_unique<FlatButton>(
        kButtonIds[i], WideFromUtf8(button.caption), KREVONA_PICTURE_FOLDER + i);
  }
  about_ = std::make_unique<SideWindow>(AboutDesign(), nullptr);
  options_ = std::make_unique<SideWindow>(OptionsDesign(), [this] {
    form::RunGuarded(*this, [this] {
      std::string detail;
      form::ThrowIfFailed(form::AddFolderVerb(desktop_, &detail));
    });
  });
}

MainWindow::~MainWindow() {
  // A run still on the stack (the program is ending) must not touch the window.
  form_->Close();
  about_.reset();
  options_.reset();
  if (hwnd_) DestroyWindow(hwnd_);
  if (font_) DeleteObject(font_);
  if (keys_) DestroyAcceleratorTable(keys_);
}
bool MainWindow::Create(int show) {
  HINSTANCE instance = GetModuleHandleW(nullptr);
  WNDCLASSEXW window_class{};
  window_class.cbSize = sizeof window_class;
  window_class.lpfnWndProc = &MainWindow::WindowProc;
  window_class.hInstance = instance;
  window_class.hIcon = static_cast<HICON>(
      LoadImageW(instance, MAKEINTRESOURCEW(KREVONA_APP_ICON), IMAGE_ICON, 0, 0, LR_DEFAULTSIZE));
  window_class.hIconSm = static_cast<HICON>(LoadImageW(instance, MAKEINTRESOURCEW(KREVONA_APP_ICON),
                                                       IMAGE_ICON, GetSystemMetrics(SM_CXSMICON),
                                                       GetSystemMetrics(SM_CYSMICON), 0));
  window_class.hCursor = LoadCursorW(nullptr, IDC_ARROW);
  window_class.hbrBackground = win32::FromInteger<HBRUSH>(INT_PTR{COLOR_BTNFACE + 1});
  window_class.lpszClassName = kMainWindowClass;
  if (!RegisterClassExW(&window_class)) return false;

  // The design's place on the screen, scaled for the primary monitor's dpi and kept
  // inside its work area.
  RECT work{};
  SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
  const UINT dpi = PointDpi({work.left, work.top});
  const DWORD style = WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN;
  const SIZE outer = OuterSize(
      {Scale(design::kClientWidth, dpi), Scale(design::kClientHeight, dpi)}, style, 0, dpi);
  const int left = std::max<int>(
      work.left, std::min<int>(work.left + Scale(design::kLeft, dpi), work.right - outer.cx));
  const int top = std::max<int>(
      work.top, std::min<int>(work.top + Scale(design::kTop, dpi), work.bottom - outer.cy));
  hwnd_ = CreateWindowExW(0, kMainWindowClass, kAppTitle, style, left, top, outer.cx, outer.cy,
                          nullptr, nullptr, instance, this);
  if (!hwnd_) return false;
  wake_window_ = hwnd_;
  // Created on a monitor of another dpi than the primary one: the size follows it.
  if (WindowDpi(hwnd_) != dpi) {
    dpi_ = WindowDpi(hwnd_);
    const SIZE resized = OuterSize(
        {Scale(design::kClientWidth, dpi_), Scale(design::kClientHeight, dpi_)}, style, 0, dpi_);
    SetWindowPos(hwnd_, nullptr, 0, 0, resized.cx, resized.cy, SWP_NOMOVE | SWP_NOZORDER);
  }
  ShowWindow(hwnd_, show);
  UpdateWindow(hwnd_);
  SetFocus(Child(kNameEdit));
  return true;
}

HWND MainWindow::CreateChild(const wchar_t* window_class, const wchar_t* text, DWORD style, int id,
                             DWORD ex_style) {
  return CreateWindowExW(ex_style, window_class, text, WS_CHILD | WS_VISIBLE | style, 0, 0, 0, 0,
                         hwnd_, win32::ControlIdHandle(id), GetModuleHandleW(nullptr), nullptr);
}

void MainWindow::CreateControls() {
  desktop_.SetOwner(hwnd_);
  for (auto& button : buttons_) button->Create(hwnd_);
  ShowWindow(Button(design::kStopButton).hwnd(), SW_HIDE);
  for (const FormControl& control : kFormControls) {
    if (control.id == kGrid) {
      grid_.Create(hwnd_, kGrid);
      continue;
    }
    CreateChild(control.window_class, WideFromUtf8(control.design->caption).c_str(), control.style,
                control.id, IsEdit(control.id) ? WS_EX_CLIENTEDGE : 0);
  }
  SendMessageW(Child(kSubdirsBox), BM_SETCHECK, BST_CHECKED, 0);
  // The two size fields share one label ("-" stands before the second); their own
  // names tell them apart.
  SetAccessibleName(Child(kMinSizeEdit), design::kMinSizeAccessibleName);
  SetAccessibleName(Child(kMaxSizeEdit), design::kMaxSizeAccessibleName);
  status_bar_ = CreateChild(STATUSCLASSNAMEW, nullptr,
                            SBARS_SIZEGRIP | CCS_NOPARENTALIGN | CCS_NORESIZE, kStatusBar);

  // The window-wide keys: each acts as its button or field would.
  const ACCEL keys[] = {
      {FVIRTKEY, VK_F5, kFindKey},
      {FVIRTKEY | FSHIFT, VK_F5, kStopKey},
      {FVIRTKEY | FCONTROL, 'S', kSaveKey},
      {FVIRTKEY | FCONTROL | FSHIFT, 'C', kCopyResultsKey},
      {FVIRTKEY | FCONTROL, 'O', kSelectDirKey},
      {FVIRTKEY, VK_F1, kAboutKey},
      {FVIRTKEY | FALT, 'D', kSelectDirKey},
      {FVIRTKEY | FALT, 'S', kSaveKey},
      {FVIRTKEY | FALT, 'C', kCopyResultsKey},
      {FVIRTKEY | FALT, 'O', kOptionsKey},
      {FVIRTKEY | FALT, 'A', kAboutKey},
      {FVIRTKEY | FALT, 'F', kFindKey},
      {FVIRTKEY | FALT, 'N', kFocusKeyBase + kNameEdit},
      {FVIRTKEY | FALT, 'T', kFocusKeyBase + kContentEdit},
      {FVIRTKEY | FALT, 'P', kFocusKeyBase + kPathEdit},
      {FVIRTKEY | FALT, 'Z', kFocusKeyBase + kMinSizeEdit},
      {FVIRTKEY | FALT, 'E', kFocusKeyBase + kExcludeEdit},
      {FVIRTKEY | FALT, 'H', kToggleKeyBase + kHexBox},
      {FVIRTKEY | FALT, 'U', kToggleKeyBase + kUnicodeBox},
      {FVIRTKEY | FALT, 'G', kToggleKeyBase + kIgnoreCaseBox},
      {FVIRTKEY | FALT, 'B', kToggleKeyBase + kSubdirsBox},
  };
  keys_ = CreateAcceleratorTableW(const_cast<ACCEL*>(keys), static_cast<int>(std::size(keys)));
  // The first argument goes into the Path field; the grid starts blank.
  form_->Start(args_);
}

bool MainWindow::OnGridKey(const MSG& message) {
  if (message.hwnd != grid_.hwnd()) return false;
  if (message.message != WM_KEYDOWN) return false;
  const bool control = KeyDown(VK_CONTROL);
  const bool shift = KeyDown(VK_SHIFT);
  switch (message.wParam) {
    case VK_RETURN:
      if (control) {
        form_->OpenFolder();
      } else {
        form_->OpenFile();
      }
      return true;
    case VK_DELETE: form_->DeleteSelected(); return true;
    case 'C':
      if (!control || shift) return false;
      form_->CopySelected();
      return true;
    case 'A':
      if (!control) return false;
      grid_.SelectAll();
      return true;
    default: return false;
  }
}

void MainWindow::Dispatch(MSG& message) {
  grid_.NoteMessage(message);
  if (OnGridKey(message)) return;
  if (keys_ && TranslateAcceleratorW(hwnd_, keys_, &message)) return;
  if (hwnd_ && IsDialogMessageW(hwnd_, &message)) return;
  TranslateMessage(&message);
  DispatchMessageW(&message);
}

LRESULT CALLBACK MainWindow::WindowProc(HWND window, UINT message, WPARAM wp, LPARAM lp) {
  MainWindow* self = nullptr;
  if (message == WM_NCCREATE) {
    self = static_cast<MainWindow*>(win32::FromInteger<CREATESTRUCTW*>(lp)->lpCreateParams);
    self->hwnd_ = window;
    SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(self));
  } else {
    self = win32::FromInteger<MainWindow*>(GetWindowLongPtrW(window, GWLP_USERDATA));
  }
  if (!self) return DefWindowProcW(window, message, wp, lp);
  return self->HandleMessage(message, wp, lp);
}

LRESULT MainWindow::HandleMessage(UINT message, WPARAM wp, LPARAM lp) {
  switch (message) {
    case WM_CREATE:
      dpi_ = WindowDpi(hwnd_);
      CreateControls();
      ApplyDpi();
      Layout();
      return 0;
    case WM_SIZE: Layout(); return 0;
    case WM_GETMINMAXINFO: {
      if (!status_bar_) break;
      const SIZE client = MinimumClientSize();
      const auto style = static_cast<DWORD>(GetWindowLongPtrW(hwnd_, GWL_STYLE));
      const auto ex_style = static_cast<DWORD>(GetWindowLongPtrW(hwnd_, GWL_EXSTYLE));
      const SIZE outer = OuterSize(client, style, ex_style, dpi_);
      win32::FromInteger<MINMAXINFO*>(lp)->ptMinTrackSize = {outer.cx, outer.cy};
      return 0;
    }
    case WM_DPICHANGED: {
      dpi_ = HIWORD(wp);
      ApplyDpi();
      const auto* suggested = win32::FromInteger<const RECT*>(lp);
      SetWindowPos(hwnd_, nullptr, suggested->left, suggested->top,
                   suggested->right - suggested->left, suggested->bottom - suggested->top,
                   SWP_NOZORDER | SWP_NOACTIVATE);
      Layout();  // also when the suggested size is the size it had
      return 0;
    }
    case WM_PAINT: {
      PAINTSTRUCT paint;
      HDC dc = BeginPaint(hwnd_, &paint);
      RECT client{};
      GetClientRect(hwnd_, &client);
      RECT toolbar{0, 0, client.right, S(design::kToolbarHeight)};
      DrawEdge(dc, &toolbar, BDR_RAISEDINNER, BF_RECT);  // Panel1's raised bevel
      EndPaint(hwnd_, &paint);
      return 0;
    }
    case WM_CTLCOLORSTATIC: {
      // Labels and check boxes on the window's face.
      HDC dc = win32::FromInteger<HDC>(wp);
      SetBkColor(dc, GetSysColor(COLOR_BTNFACE));
      SetTextColor(dc, GetSysColor(COLOR_WINDOWTEXT));
      return reinterpret_cast<LRESULT>(GetSysColorBrush(COLOR_BTNFACE));
    }
    case WM_DRAWITEM:
      if (DrawButton(*win32::FromInteger<const DRAWITEMSTRUCT*>(lp))) return TRUE;
      break;
    case WM_NOTIFY: {
      LRESULT result = 0;
      if (OnGridNotify(*win32::FromInteger<const NMHDR*>(lp), result)) return result;
      break;
    }
    case WM_CONTEXTMENU:
      if (win32::FromInteger<HWND>(wp) != grid_.hwnd()) break;
      OnGridContextMenu(lp);
      return 0;
    case WM_COMMAND: OnCommand(LOWORD(wp), HIWORD(wp), win32::FromInteger<HWND>(lp)); return 0;
    case WM_ACTIVATE:
      if (LOWORD(wp) == WA_INACTIVE) focus_ = GetFocus();
      break;
    case WM_SETFOCUS:
      SetFocus(focus_ && IsChild(hwnd_, focus_) ? focus_ : Child(kNameEdit));
      return 0;
    case WM_SETTINGCHANGE:
      // The message font may have changed.
      ApplyDpi();
      Layout();
      break;
    case WM_CLOSE: OnClose(); return 0;
    case WM_DESTROY: PostQuitMessage(0); return 0;
    case WM_NCDESTROY:
      wake_window_ = nullptr;
      hwnd_ = nullptr;
      break;
    case kSortDoneMessage: OnSortDone(); return 0;
    case WM_SETCURSOR:
      // While a sort runs in the background, the pointer over the client area of the
      // window and its controls says so (an arrow with an hourglass: it stays usable).
      if (busy_cursor_ && LOWORD(lp) == HTCLIENT) {
        SetCursor(LoadCursorW(nullptr, IDC_APPSTARTING));
        return TRUE;
      }
      break;
    default: break;
  }
  return DefWindowProcW(hwnd_, message, wp, lp);
}

bool MainWindow::DrawButton(const DRAWITEMSTRUCT& item) const {
  for (const auto& button : buttons_) {
    if (static_cast<int>(item.CtlID) != button->id()) continue;
    HGDIOBJ old = SelectObject(item.hDC, font_);
    button->Draw(item);
    SelectObject(item.hDC, old);
    return true;
  }
  return false;
}

bool MainWindow::OnGridNotify(const NMHDR& header, LRESULT& result) {
  if (header.hwndFrom != grid_.hwnd()) return false;
  if (grid_.OnNotify(header, result)) return true;
  result = 0;
  switch (header.code) {
    case LVN_COLUMNCLICK:
      form_->HeaderClick(reinterpret_cast<const NMLISTVIEW&>(header).iSubItem);
      return true;
    case LVN_BEGINDRAG:
      // A left drag from a row: the selected files go out as a copy; a drag that began
      // outside the selection has selected its row, as a press does, and goes no further.
      if (grid_.DragsSelection()) form_->DragSelected();
      return true;
    case NM_DBLCLK: {
      const int row = grid_.HitRowUnderPointer();
      if (row != kNoRow) form_->DoubleClick(row);
      return true;
    }
    default: return false;
  }
}

void MainWindow::OnGridContextMenu(LPARAM lp) {
  // From the keyboard (Shift+F10, the Menu key) the point is (-1, -1).
  POINT at{static_cast<short>(LOWORD(lp)), static_cast<short>(HIWORD(lp))};
  const bool from_keyboard = at.x == -1 && at.y == -1;
  if (from_keyboard) at = grid_.MenuPointForKeyboard();
  ShowRowMenu(at, from_keyboard);
}

void MainWindow::ShowRowMenu(POINT at, bool first_item_active) {
  HMENU menu = CreatePopupMenu();
  for (int i = 0; i < design::kMenuItemCount; ++i) {
    const design::MenuItem& item = design::kRowMenu[static_cast<std::size_t>(i)];
    if (!item.caption) {
      AppendMenuW(menu, MF_SEPARATOR, 0, nullptr);
      continue;
    }
    AppendMenuW(menu, MF_STRING, static_cast<UINT_PTR>(MenuCommand(design::MenuItemIndex(i))),
                WideFromUtf8(item.caption).c_str());
  }
  // A Down key waiting in the queue is the menu's first key: it makes the first item the
  // active one, as a menu opened from the keyboard has it.
  if (first_item_active) PostMessageW(hwnd_, WM_KEYDOWN, VK_DOWN, 0);
  const int command = static_cast<int>(
      TrackPopupMenuEx(menu, TPM_RETURNCMD | TPM_RIGHTBUTTON | TPM_LEFTALIGN | TPM_TOPALIGN, at.x,
                       at.y, hwnd_, nullptr));
  DestroyMenu(menu);
  switch (command) {
    case MenuCommand(design::kOpenFileItem): form_->OpenFile(); break;
    case MenuCommand(design::kOpenFolderItem): form_->OpenFolder(); break;
    case MenuCommand(design::kCopySelectedItem): form_->CopySelected(); break;
    case MenuCommand(design::kDeleteSelectedItem): form_->DeleteSelected(); break;
    default: break;
  }
}

void MainWindow::OnCommand(int id, int code, HWND control) {
  // Enter and Escape, which the dialog navigation turns into IDOK and IDCANCEL, do
  // nothing: no button of the window reacts to them.
  if (control && code == BN_CLICKED) {
    for (const auto& button : buttons_) {
      if (button->id() == id) button->ReturnFocus();
    }
  }
  if (!control && id >= kFocusKeyBase && id < kToggleKeyBase) {
    SetFocus(Child(id - kFocusKeyBase));
    return;
  }
  if (!control && id >= kToggleKeyBase) {
    SendMessageW(Child(id - kToggleKeyBase), BM_CLICK, 0, 0);
    return;
  }
  if (code == EN_CHANGE) {
    // The form hears of every change of an edit, also in the middle of a run.
    for (const auto& [field, field_id] : kFields) {
      if (field_id == id) form_->FieldEdited(field);
    }
    return;
  }
  // A key acts only when its button is on show (F5 during a run starts nothing).
  switch (id) {
    case kFindKey:
      if (Button(design::kFindButton).Shown()) OnFind();
      return;
    case kStopKey:
      if (Button(design::kStopButton).Shown()) form_->Stop();
      return;
    case kSaveKey: form_->Save(); return;
    case kCopyResultsKey: form_->CopyResults(); return;
    case kSelectDirKey: form_->SelectDir(); return;
    case kOptionsKey: form_->Options(); return;
    case kAboutKey: form_->About(); return;
    default: break;
  }
  if (code != BN_CLICKED) return;
  switch (id) {
    case kFindButton: OnFind(); break;
    case kStopButton: form_->Stop(); break;
    case kSelectDirButton: form_->SelectDir(); break;
    case kSaveButton: form_->Save(); break;
    case kCopyResultsButton: form_->CopyResults(); break;
    case kOptionsButton: form_->Options(); break;
    case kAboutButton: form_->About(); break;
    default: break;
  }
}

void MainWindow::OnFind() {
  form_->Find();
  AfterRun();
}

void MainWindow::OnSortDone() {
  // What waited for the sort runs now, "Find!" included.
  sort_runner_.Finish();
  AfterRun();
}

void MainWindow::AfterRun() {
  // The window was closed, or the program asked to end, while a run went on.
  if (form_->Running()) return;
  if (close_after_run_ && hwnd_) DestroyWindow(hwnd_);
  if (quit_seen_) PostQuitMessage(quit_code_);
}

void MainWindow::OnClose() {
  // A run may still be on the stack below this handler: it is stopped and unwinds at
  // its next check, and the window goes when the run has returned.
  form_->Close();
  if (form_->Running()) {
    close_after_run_ = true;
    return;
  }
  DestroyWindow(hwnd_);
}

std::string MainWindow::FieldText(form::Field field) const {
  return Utf8FromWide(WindowText(Child(FieldId(field))));
}

void MainWindow::SetFieldText(form::Field field, std::string_view text) {
  SetWindowTextW(Child(FieldId(field)), WideFromUtf8(text).c_str());
}

bool MainWindow::IsChecked(form::Check box) const {
  int id = kHexBox;
  switch (box) {
    case form::Check::kHex: id = kHexBox; break;
    case form::Check::kUnicode: id = kUnicodeBox; break;
    case form::Check::kIgnoreCase: id = kIgnoreCaseBox; break;
    case form::Check::kSubdirs: id = kSubdirsBox; break;
  }
  return SendMessageW(Child(id), BM_GETCHECK, 0, 0) == BST_CHECKED;
}

void MainWindow::ShowButton(form::Button button, bool shown) {
  if (!hwnd_) return;
  FlatButton& b = Button(button == form::Button::kFind ? design::kFindButton : design::kStopButton);
  ShowWindow(b.hwnd(), shown ? SW_SHOW : SW_HIDE);
  RECT client{};
  GetClientRect(hwnd_, &client);
  ArrangeToolbar(client.right);
}

void MainWindow::SetStatusText(form::StatusPanel panel, std::string_view text) {
  if (!status_bar_) return;
  SendMessageW(status_bar_, SB_SETTEXTW, static_cast<WPARAM>(panel),
               reinterpret_cast<LPARAM>(WideFromUtf8(text).c_str()));
}

std::optional<std::string> MainWindow::AskFolder() {
  IFileOpenDialog* dialog = nullptr;
  if (FAILED(CoCreateInstance(CLSID_FileOpenDialog, nullptr, CLSCTX_INPROC_SERVER,
                              IID_PPV_ARGS(&dialog)))) {
    return std::nullopt;
  }
  FILEOPENDIALOGOPTIONS options = 0;
  dialog->GetOptions(&options);
  dialog->SetOptions(options | FOS_PICKFOLDERS | FOS_FORCEFILESYSTEM);
  std::optional<std::string> folder;
  IShellItem* chosen = nullptr;
  if (SUCCEEDED(dialog->Show(hwnd_)) && SUCCEEDED(dialog->GetResult(&chosen))) {
    PWSTR path = nullptr;
    if (SUCCEEDED(chosen->GetDisplayName(SIGDN_FILESYSPATH, &path))) {
      folder = Utf8FromWide(path);
      CoTaskMemFree(path);
    }
    chosen->Release();
  }
  dialog->Release();
  return folder;
}

std::optional<form::SaveAnswer> MainWindow::AskSaveFile() {
  IFileSaveDialog* dialog = nullptr;
  if (FAILED(CoCreateInstance(CLSID_FileSaveDialog, nullptr, CLSCTX_INPROC_SERVER,
                              IID_PPV_ARGS(&dialog)))) {
    return std::nullopt;
  }
  // The form's file types in their order; the form adds the chosen type's extension to
  // a name typed without one, so the dialog adds none.
  std::vector<std::wstring> texts;
  for (const form::SaveFilter& filter : form::kSaveFilters) {
    texts.push_back(WideFromUtf8(filter.label));
    texts.push_back(WideFromUtf8(filter.pattern));
  }
  std::vector<COMDLG_FILTERSPEC> types;
  for (std::size_t i = 0; i < texts.size(); i += 2) {
    types.push_back({texts[i].c_str(), texts[i + 1].c_str()});
  }
  dialog->SetFileTypes(static_cast<UINT>(types.size()), types.data());
  dialog->SetFileTypeIndex(static_cast<UINT>(form::kDefaultSaveFilter) + 1);  // counted from 1
  // No question before replacing a file.
  FILEOPENDIALOGOPTIONS options = 0;
  dialog->GetOptions(&options);
  dialog->SetOptions((options | FOS_FORCEFILESYSTEM) & ~FOS_OVERWRITEPROMPT);
  std::optional<form::SaveAnswer> answer;
  IShellItem* chosen = nullptr;
  if (SUCCEEDED(dialog->Show(hwnd_)) && SUCCEEDED(dialog->GetResult(&chosen))) {
    PWSTR path = nullptr;
    if (SUCCEEDED(chosen->GetDisplayName(SIGDN_FILESYSPATH, &path))) {
      UINT type = 0;
      dialog->GetFileTypeIndex(&type);
      answer = form::SaveAnswer{
          Utf8FromWide(path), type == 0 ? form::SaveAnswer::kNoFilter : static_cast<int>(type) - 1};
      CoTaskMemFree(path);
    }
    chosen->Release();
  }
  dialog->Release();
  return answer;
}

void MainWindow::ShowAbout() { about_->Show(hwnd_, dpi_); }

void MainWindow::ShowOptions() { options_->Show(hwnd_, dpi_); }

void MainWindow::PumpMessages() {
  MSG message;
  while (!quit_seen_ && PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
    if (message.message == WM_QUIT) {
      // Posted again when the run is over.
      quit_seen_ = true;
      quit_code_ = static_cast<int>(message.wParam);
      form_->Stop();
      break;
    }
    Dispatch(message);
  }
}

void MainWindow::ShowBusyCursor(bool busy) {
  busy_cursor_ = busy;
  // The pointer changes now, not at its next move, when it is over the window: the
  // control under it sets the pointer again, through the window's WM_SETCURSOR.
  POINT at{};
  if (!hwnd_ || !GetCursorPos(&at)) return;
  HWND under = WindowFromPoint(at);
  if (under && (under == hwnd_ || IsChild(hwnd_, under))) {
    SendMessageW(under, WM_SETCURSOR, reinterpret_cast<WPARAM>(under),
                 MAKELPARAM(HTCLIENT, WM_MOUSEMOVE));
  }
}

form::ErrorChoice MainWindow::ShowErrorBox(std::string_view title, std::string_view text) {
  return AskErrorBox(hwnd_, title, text);
}

void MainWindow::ShowWarningBox(std::string_view title, std::string_view text) {
  winapp::ShowWarningBox(hwnd_, title, text);
}

void MainWindow::EndProgram() { winapp::EndProgram(); }

}  // namespace krevona::winapp
