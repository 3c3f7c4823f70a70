// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 Krevona File Finder developers
#include "winapp/main_window.h"

#include <commctrl.h>
#include <oleacc.h>
#include <shobjidl.h>

#include <algorithm>
#include <stdexcept>

#include "platform/clock.h"
#include "platform/file_system.h"
#include "platform/win32/integer_cast.h"
#include "platform/win32/wide_text.h"
#include "platform/win32_desktop/shell_services.h"
#include "results/row_actions.h"
#include "winapp/control_ids.h"
#include "winapp/dpi.h"
#include "winapp/error_box.h"
#include "winapp/main_window_design.h"
#include "winapp/resource_ids.h"

namespace krevona::winapp {

using win32::Utf8FromWide;
using win32::WideFromUtf8;

namespace {

// The search form's controls in the order of their windows, which is the order Tab
// walks the fields in (the design's tab order) and puts each label just before the
// field it names. The grid stands in its tab place and is made apart.
struct FormControl {
  int id;
  const wchar_t* window_class;
  const wchar_t* text;
  DWORD style;
};

constexpr DWORD kEdit = WS_TABSTOP | ES_AUTOHSCROLL;
constexpr DWORD kDigitsEdit = kEdit | ES_NUMBER;  // accepts only digits when typed
constexpr DWORD kCheckBox = WS_TABSTOP | BS_AUTOCHECKBOX;
constexpr DWORD kLabel = SS_LEFT;

constexpr FormControl kFormControls[] = {
    {kNameLabel, L"STATIC", L"File name", kLabel},
    {kNameEdit, L"EDIT", L"", kEdit},
    {kContentLabel, L"STATIC", L"Find content", kLabel},
    {kContentEdit, L"EDIT", L"", kEdit},
    {kPathLabel, L"STATIC", L"Path", kLabel},
    {kPathEdit, L"EDIT", L"", kEdit},
    {kGrid, nullptr, nullptr, 0},
    {kHexBox, L"BUTTON", L"Hex", kCheckBox},
    {kUnicodeBox, L"BUTTON", L"Unicode", kCheckBox},
    {kIgnoreCaseBox, L"BUTTON", L"Ignore case", kCheckBox},
    {kSubdirsBox, L"BUTTON", L"Subdirs", kCheckBox},
    {kSizeDashLabel, L"STATIC", L"-", kLabel},
    {kMaxSizeEdit, L"EDIT", L"", kDigitsEdit},
    {kExcludeLabel, L"STATIC", L"Exclude names", kLabel},
    {kExcludeEdit, L"EDIT", L"", kEdit},
    {kSizeLabel, L"STATIC", L"Size", kLabel},
    {kMinSizeEdit, L"EDIT", L"", kDigitsEdit},
};

bool IsEdit(int id) { return id > 200 && id < 300; }

// The name screen readers give a control, where the label before it does not fit.
void SetAccessibleName(HWND control, const wchar_t* name) {
  IAccPropServices* services = nullptr;
  if (FAILED(CoCreateInstance(CLSID_AccPropServices, nullptr, CLSCTX_INPROC_SERVER,
                              IID_IAccPropServices, reinterpret_cast<void**>(&services)))) {
    return;
  }
  services->SetHwndPropStr(control, static_cast<DWORD>(OBJID_CLIENT), CHILDID_SELF, PROPID_ACC_NAME,
                           name);
  services->Release();
}

}  // namespace

MainWindow::MainWindow(WindowServices services, std::vector<std::string> args)
    : args_(std::move(args)),
      separators_(services.separators),
      table_(services.separators),
      icons_([](std::string_view key) { return win32::FileTypeIconIndex(key); }),
      grid_(table_, icons_),
      pump_([this](MSG& message) { Dispatch(message); }, [this] { grid_.ShowNewRows(); }) {
  SearchAdapter::Events events;
  events.reset = [this] { grid_.Reset(); };
  events.show_running = [this](bool running) { ShowRunButtons(running); };
  events.content = [this](const std::string& text) { SetFieldText(kContentEdit, text); };
  events.show_rows = [this] { grid_.ShowNewRows(); };
  events.status = [this](const std::string& time, const std::string& count) {
    SendMessageW(status_bar_, SB_SETTEXTW, 1,
                 reinterpret_cast<LPARAM>(WideFromUtf8(count).c_str()));
    SendMessageW(status_bar_, SB_SETTEXTW, 0, reinterpret_cast<LPARAM>(WideFromUtf8(time).c_str()));
  };
  search_ = std::make_unique<SearchAdapter>(SystemFileSystem(), SystemTickClock(),
                                            services.separators, std::move(services.code_page),
                                            table_, pump_, std::move(events));
  search_->threads = services.search_threads;
  buttons_ = {
      std::make_unique<FlatButton>(kSelectDirButton, L"Select dir", KREVONA_PICTURE_FOLDER),
      std::make_unique<FlatButton>(kSaveButton, L"Save results", KREVONA_PICTURE_FLOPPY),
      std::make_unique<FlatButton>(kCopyResultsButton, L"Copy results", KREVONA_PICTURE_CLIPBOARD),
      std::make_unique<FlatButton>(kOptionsButton, L"Options", KREVONA_PICTURE_GEARS),
      std::make_unique<FlatButton>(kAboutButton, L"About", KREVONA_PICTURE_INFO),
      std::make_unique<FlatButton>(kFindButton, L"Find!", KREVONA_PICTURE_MAGNIFIER),
      std::make_unique<FlatButton>(kStopButton, L"Stop", KREVONA_PICTURE_STOP),
  };
  find_button_ = buttons_[5].get();
  stop_button_ = buttons_[6].get();
}

MainWindow::~MainWindow() {
  // A run still on the stack (the program is ending) must not touch the window.
  search_->Abandon();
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
  for (auto& button : buttons_) button->Create(hwnd_);
  ShowWindow(stop_button_->hwnd(), SW_HIDE);
  for (const FormControl& control : kFormControls) {
    if (control.id == kGrid) {
      grid_.Create(hwnd_, kGrid);
      grid_.on_header_click = [this](int column) {
        RunHandler(hwnd_, [&] { grid_.SortByColumn(column); });
      };
      grid_.on_double_click = [this] { RunHandler(hwnd_, [&] { OnOpenUnderPointer(); }); };
      continue;
    }
    CreateChild(control.window_class, control.text, control.style, control.id,
                IsEdit(control.id) ? WS_EX_CLIENTEDGE : 0);
  }
  SendMessageW(Child(kSubdirsBox), BM_SETCHECK, BST_CHECKED, 0);
  // The two size fields share one label ("-" stands before the second); their own
  // names tell them apart.
  SetAccessibleName(Child(kMinSizeEdit), L"Size from");
  SetAccessibleName(Child(kMaxSizeEdit), L"Size to");
  status_bar_ = CreateChild(STATUSCLASSNAMEW, nullptr,
                            SBARS_SIZEGRIP | CCS_NOPARENTALIGN | CCS_NORESIZE, kStatusBar);

  // F5 and Shift+F5 reach "Find!" and "Stop" from every field.
  ACCEL keys[] = {{FVIRTKEY, VK_F5, kFindKey}, {FVIRTKEY | FSHIFT, VK_F5, kStopKey}};
  keys_ = CreateAcceleratorTableW(keys, 2);
  ApplyArguments();
}

void MainWindow::ApplyArguments() {
  // The first argument, when not empty, is the Path field's text as it stands: no check
  // that it names a folder, no change to a trailing backslash.
  if (!args_.empty() && !args_.front().empty()) SetFieldText(kPathEdit, args_.front());
}

void MainWindow::Dispatch(MSG& message) {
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
    case WM_DRAWITEM: {
      const auto& item = *win32::FromInteger<const DRAWITEMSTRUCT*>(lp);
      for (const auto& button : buttons_) {
        if (static_cast<int>(item.CtlID) != button->id()) continue;
        HGDIOBJ old = SelectObject(item.hDC, font_);
        button->Draw(item);
        SelectObject(item.hDC, old);
        return TRUE;
      }
      break;
    }
    case WM_NOTIFY: {
      const auto& header = *win32::FromInteger<const NMHDR*>(lp);
      LRESULT result = 0;
      if (header.hwndFrom == grid_.hwnd() && grid_.OnNotify(header, result)) return result;
      break;
    }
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
    case WM_NCDESTROY: hwnd_ = nullptr; break;
    default: break;
  }
  return DefWindowProcW(hwnd_, message, wp, lp);
}

void MainWindow::OnCommand(int id, int code, HWND control) {
  // Enter and Escape, which the dialog navigation turns into IDOK and IDCANCEL, do
  // nothing: no button of the window reacts to them.
  if (control && code == BN_CLICKED) {
    for (const auto& button : buttons_) {
      if (button->id() == id) button->ReturnFocus();
    }
  }
  switch (id) {
    case kFindKey:
      if (find_button_->Shown()) OnFind();
      return;
    case kStopKey:
      if (stop_button_->Shown()) OnStop();
      return;
    default: break;
  }
  if (code == EN_CHANGE) {
    // The criteria read for every file follow their fields, also during a run.
    FixedCriteria& criteria = search_->criteria();
    switch (id) {
      case kNameEdit: criteria.name = FieldText(id); break;
      case kMinSizeEdit: criteria.min_size = FieldText(id); break;
      case kMaxSizeEdit: criteria.max_size = FieldText(id); break;
      case kExcludeEdit: criteria.exclude = FieldText(id); break;
      default: break;
    }
    return;
  }
  if (code != BN_CLICKED) return;
  switch (id) {
    case kFindButton: OnFind(); break;
    case kStopButton: OnStop(); break;
    case kSelectDirButton: RunHandler(hwnd_, [this] { OnSelectDir(); }); break;
    case kCopyResultsButton: RunHandler(hwnd_, [this] { OnCopyResults(); }); break;
    // "Save results", "Options" and "About" open windows this program does not have yet.
    default: break;
  }
}

void MainWindow::OnFind() {
  RunHandler(hwnd_, [this] {
    SearchStart start;
    start.path = FieldText(kPathEdit);
    start.subdirs = Checked(kSubdirsBox);
    start.content = {FieldText(kContentEdit), Checked(kHexBox), Checked(kUnicodeBox),
                     Checked(kIgnoreCaseBox)};
    search_->Find(start);
  });
  // The window was closed, or the program asked to end, while the run went on.
  if (close_after_run_ && !search_->Running() && hwnd_) DestroyWindow(hwnd_);
  if (pump_.quit_seen() && !search_->Running()) PostQuitMessage(pump_.quit_code());
}

void MainWindow::OnStop() { search_->Stop(); }

void MainWindow::ShowRunButtons(bool running) {
  if (!hwnd_) return;
  ShowWindow(stop_button_->hwnd(), running ? SW_SHOW : SW_HIDE);
  ShowWindow(find_button_->hwnd(), running ? SW_HIDE : SW_SHOW);
  RECT client{};
  GetClientRect(hwnd_, &client);
  ArrangeToolbar(client.right);
}

void MainWindow::OnSelectDir() {
  IFileOpenDialog* dialog = nullptr;
  if (FAILED(CoCreateInstance(CLSID_FileOpenDialog, nullptr, CLSCTX_INPROC_SERVER,
                              IID_PPV_ARGS(&dialog)))) {
    return;
  }
  FILEOPENDIALOGOPTIONS options = 0;
  dialog->GetOptions(&options);
  dialog->SetOptions(options | FOS_PICKFOLDERS | FOS_FORCEFILESYSTEM);
  IShellItem* chosen = nullptr;
  if (SUCCEEDED(dialog->Show(hwnd_)) && SUCCEEDED(dialog->GetResult(&chosen))) {
    PWSTR path = nullptr;
    if (SUCCEEDED(chosen->GetDisplayName(SIGDN_FILESYSPATH, &path))) {
      SetFieldText(kPathEdit, Utf8FromWide(path));
      CoTaskMemFree(path);
    }
    chosen->Release();
  }
  dialog->Release();
}

void MainWindow::OnCopyResults() {
  grid_.ShowNewRows();
  const Status copied = win32::CopyTextToClipboard(hwnd_, table_.ResultsText());
  if (!copied.ok()) throw std::runtime_error(copied.message());
}

void MainWindow::OnOpenUnderPointer() {
  const int row = grid_.DoubleClickRow();
  if (row != kNoRow) win32::OpenWithShell(RowFullPath(table_, row));
}

void MainWindow::OnClose() {
  // A run may still be on the stack below this handler: it is stopped and unwinds at
  // its next check, and the window goes when the run has returned.
  if (search_->Running()) {
    close_after_run_ = true;
    search_->Stop();
    return;
  }
  DestroyWindow(hwnd_);
}

std::string MainWindow::FieldText(int id) const {
  HWND field = Child(id);
  std::wstring text(static_cast<std::size_t>(GetWindowTextLengthW(field)) + 1, L'\0');
  text.resize(
      static_cast<std::size_t>(GetWindowTextW(field, text.data(), static_cast<int>(text.size()))));
  return Utf8FromWide(text);
}

void MainWindow::SetFieldText(int id, const std::string& text) {
  SetWindowTextW(Child(id), WideFromUtf8(text).c_str());
}

bool MainWindow::Checked(int id) const {
  return SendMessageW(Child(id), BM_GETCHECK, 0, 0) == BST_CHECKED;
}

}  // namespace krevona::winapp
