// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 Krevona File Finder developers
#include "winapp/tests/window_driver.h"

#include <commctrl.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <vector>

#include "platform/win32/integer_cast.h"
#include "platform/win32/wide_text.h"
#include "tests/fixture_tree.h"
#include "winapp/control_ids.h"

namespace krevona::winapp::testing {

using win32::Utf8FromWide;
using win32::WideFromUtf8;

namespace {

// Memory in the window's process, for the data of a message sent there.
class RemoteBuffer {
 public:
  // The system does not carry the structures of common-control messages across processes, so they
  // must lie in the receiver's own memory. The pages come zero-filled. If the allocation fails the
  // address is null and the destructor has nothing to free.
  RemoteBuffer(HANDLE process, std::size_t size)
      : process_(process),
        address_(static_cast<char*>(
            VirtualAllocEx(process, nullptr, size, MEM_COMMIT | MEM_RESERVE, PAGE_READWRITE))) {}
  ~RemoteBuffer() {
    // MEM_RELEASE requires a size of 0 and the address that VirtualAllocEx returned; it frees the
    // whole block.
    if (address_) VirtualFreeEx(process_, address_, 0, MEM_RELEASE);
  }
  RemoteBuffer(const RemoteBuffer&) = delete;
  RemoteBuffer& operator=(const RemoteBuffer&) = delete;

  // The address has a meaning only in the other process. It may be put into messages and
  // structures but not dereferenced here.
  char* at(std::size_t offset = 0) const { return address_ + offset; }
  void Write(const void* data, std::size_t size, std::size_t offset = 0) const {
    WriteProcessMemory(process_, address_ + offset, data, size, nullptr);
  }
  void Read(void* data, std::size_t size, std::size_t offset = 0) const {
    ReadProcessMemory(process_, address_ + offset, data, size, nullptr);
  }
  // Reads the full `chars` and cuts at the first null, so "abc" followed by zeros gives three
  // characters. The count bounds the search when there is no terminator, and a failed read leaves
  // the zeros and gives an empty text.
  std::wstring ReadText(std::size_t chars, std::size_t offset = 0) const {
    std::wstring text(chars, L'\0');
    Read(text.data(), chars * sizeof(wchar_t), offset);
    text.resize(wcsnlen(text.c_str(), chars));
    return text;
  }

 private:
  HANDLE process_;
  char* address_;
};

constexpr std::size_t kTextChars = 4096;

std::wstring WindowsPath(const std::string& path) {
  // Built on Linux, run under wine: the build machine's paths are on drive Z:.
  return WideFromUtf8(!path.empty() && path[0] == '/' ? "Z:" + path : path);
}

// Goes through EnumWindows as its LPARAM: the process id goes in, the window comes out, or null
// when none matched.
struct FindWindowOf {
  DWORD process_id;
  HWND found = nullptr;
};

}  // namespace

// Starts the program and waits until its main window is visible. Failures are recorded with
// ADD_FAILURE and not thrown, so the constructor still returns, with window_ left unset.
WindowDriver::WindowDriver(const std::wstring& arguments) {
  const std::wstring program = WindowsPath(KREVONA_WINDOW_BINARY);
  // The path is quoted because it may contain spaces. CreateProcessW may write into the command
  // line, so it gets the string's own buffer and not a constant.
  std::wstring command = L"\"" + program + L"\" " + arguments;
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  if (!CreateProcessW(program.c_str(), command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                      &startup, &process_)) {
    ADD_FAILURE() << "cannot start " << Utf8FromWide(program) << ": error " << GetLastError();
    return;
  }
  WaitForInputIdle(process_.hProcess, 60000);
  // The window appears once the program has made it; its class and process name it.
  WaitFor([this] {
    // A fresh search for each look, so nothing is carried over from the look before.
    FindWindowOf search{process_.dwProcessId};
    EnumWindows(
        [](HWND window, LPARAM data) {
          auto& s = *win32::FromInteger<FindWindowOf*>(data);
          DWORD owner = 0;
          GetWindowThreadProcessId(window, &owner);
          wchar_t name[64] = {};
          GetClassNameW(window, name, 64);
          if (owner == s.process_id && std::wcscmp(name, kMainWindowClass) == 0 &&
              IsWindowVisible(window)) {
            s.found = window;
            // FALSE ends the enumeration at the first match.
            return FALSE;
          }
          return TRUE;
        },
        reinterpret_cast<LPARAM>(&search));
    window_ = search.found;
    return window_ != nullptr;
  });
  if (!window_) ADD_FAILURE() << "the window did not appear";
}

// Also right after a test has called Close or WaitForExit itself: the process has then ended, so
// Close returns its exit code at once. The handles stay open until here, which keeps those calls
// valid.
WindowDriver::~WindowDriver() {
  if (!process_.hProcess) return;
  if (Close() == -1) {
    ADD_FAILURE() << "the program did not end when its window was closed";
    TerminateProcess(process_.hProcess, 1);
  }
  CloseHandle(process_.hThread);
  CloseHandle(process_.hProcess);
}

int WindowDriver::Close() {
  // Posted, not sent, so the wait below has its own limit even if the program is slow to handle
  // the message.
  if (window_ && IsWindow(window_)) PostMessageW(window_, WM_CLOSE, 0, 0);
  if (WaitForSingleObject(process_.hProcess, 30000) != WAIT_OBJECT_0) return -1;
  DWORD code = 0;
  GetExitCodeProcess(process_.hProcess, &code);
  window_ = nullptr;
  return static_cast<int>(code);
}

// Like Close but without WM_CLOSE, for a program that is ending by itself. It returns -1 if the
// process is still running after 30 seconds.
int WindowDriver::WaitForExit() {
  if (WaitForSingleObject(process_.hProcess, 30000) != WAIT_OBJECT_0) return -1;
  DWORD code = 0;
  GetExitCodeProcess(process_.hProcess, &code);
  window_ = nullptr;
  return static_cast<int>(code);
}

// Finds a visible top-level window of the program by its class, or gives null. A side window that
// was closed is only hidden, and so counts as absent here.
HWND WindowDriver::OwnWindow(const wchar_t* class_name) const {
  struct Search {
    DWORD process_id;
    const wchar_t* class_name;
    HWND found = nullptr;
  } search{process_.dwProcessId, class_name};
  EnumWindows(
      [](HWND window, LPARAM data) {
        auto& s = *win32::FromInteger<Search*>(data);
        DWORD owner = 0;
        GetWindowThreadProcessId(window, &owner);
        wchar_t name[64] = {};
        GetClassNameW(window, name, 64);
        if (owner == s.process_id && std::wcscmp(name, s.class_name) == 0 &&
            IsWindowVisible(window)) {
          s.found = window;
          return FALSE;
        }
        return TRUE;
      },
      reinterpret_cast<LPARAM>(&search));
  return search.found;
}

// SendInput types into whichever window is in front, so the program's window is brought there
// first. For Ctrl and A the events are Ctrl down, A down, A up, Ctrl up.
void WindowDriver::PressKeys(std::initializer_list<WORD> keys) const {
  SetForegroundWindow(window_);
  WaitFor([this] { return GetForegroundWindow() == window_; }, std::chrono::seconds(10));
  // Pressed in their order, released in the opposite one.
  std::vector<INPUT> inputs;
  std::vector<INPUT> releases;
  for (const WORD key : keys) {
    INPUT input{};
    input.type = INPUT_KEYBOARD;
    input.ki.wVk = key;
    inputs.push_back(input);
    input.ki.dwFlags = KEYEVENTF_KEYUP;
    // Inserting at the front turns the order round.
    releases.insert(releases.begin(), input);
  }
  inputs.insert(inputs.end(), releases.begin(), releases.end());
  // Sent in one call, so no other keyboard input can come between the events.
  SendInput(static_cast<UINT>(inputs.size()), inputs.data(), sizeof(INPUT));
}

// Goes straight to the control's queue and needs no focus or foreground window. It does not change
// the state of the keyboard, so combinations with Ctrl or Shift need PressKeys.
void WindowDriver::PostKey(HWND control, WORD key) {
  PostMessageW(control, WM_KEYDOWN, key, 1);
  PostMessageW(control, WM_KEYUP, key, static_cast<LPARAM>(0xC0000001));
}

// The condition is tested before the first wait, so one that already holds returns true at once.
// After that it is looked at about every 10 ms until the limit has passed.
bool WindowDriver::WaitFor(const std::function<bool()>& done,
                           std::chrono::milliseconds limit) const {
  const auto deadline = std::chrono::steady_clock::now() + limit;
  while (!done()) {
    // Between looks, wait on the program itself: its end ends the wait at once.
    if (WaitForSingleObject(process_.hProcess, 10) == WAIT_OBJECT_0) return done();
    if (std::chrono::steady_clock::now() > deadline) return false;
  }
  return true;
}

// WM_GETTEXT and WM_SETTEXT are carried across processes by the system, so a local buffer is
// enough. A text longer than 4095 characters is cut to leave room for the terminator.
std::wstring WindowDriver::Text(int id) const {
  wchar_t text[kTextChars] = {};
  SendMessageW(Control(id), WM_GETTEXT, kTextChars, reinterpret_cast<LPARAM>(text));
  return text;
}

void WindowDriver::SetText(int id, const std::wstring& text) const {
  SendMessageW(Control(id), WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text.c_str()));
}

// Posted, so the test goes on while the program handles the click; sending it would block until a
// search or a modal dialog started by it had ended.
void WindowDriver::Click(int id) const { PostMessageW(Control(id), BM_CLICK, 0, 0); }

bool WindowDriver::Checked(int id) const {
  return SendMessageW(Control(id), BM_GETCHECK, 0, 0) == BST_CHECKED;
}

RECT WindowDriver::Place(int id) const {
  RECT rect{};
  GetWindowRect(Control(id), &rect);
  // Turns the two corners of the rectangle from screen coordinates into those of the main window's
  // client area.
  MapWindowPoints(nullptr, window_, reinterpret_cast<POINT*>(&rect), 2);
  return rect;
}

// GetFocus knows only the calling thread's windows, so the program's first thread is asked
// instead. If the call fails the result is null.
HWND WindowDriver::Focus() const {
  GUITHREADINFO info{};
  info.cbSize = sizeof info;
  GetGUIThreadInfo(process_.dwThreadId, &info);
  return info.hwndFocus;
}

// SB_GETTEXTW takes no buffer size, so the length is asked for first: 4095 characters and the
// terminator still fit, 4096 are refused.
std::wstring WindowDriver::StatusText(int part) const {
  const RemoteBuffer buffer(process_.hProcess, kTextChars * sizeof(wchar_t));
  const LRESULT length = SendMessageW(Control(kStatusBar), SB_GETTEXTLENGTHW, part, 0);
  if (LOWORD(length) >= kTextChars) return L"(too long)";
  SendMessageW(Control(kStatusBar), SB_GETTEXTW, part, reinterpret_cast<LPARAM>(buffer.at()));
  return buffer.ReadText(kTextChars);
}

void WindowDriver::SetStatusText(int part, const std::wstring& text) const {
  const RemoteBuffer buffer(process_.hProcess, (text.size() + 1) * sizeof(wchar_t));
  buffer.Write(text.c_str(), (text.size() + 1) * sizeof(wchar_t));
  // Must be sent: the buffer is freed when this method returns, and a posted message would find it
  // gone.
  SendMessageW(Control(kStatusBar), SB_SETTEXTW, part, reinterpret_cast<LPARAM>(buffer.at()));
}

int WindowDriver::GridRowCount() const {
  return static_cast<int>(SendMessageW(Control(kGrid), LVM_GETITEMCOUNT, 0, 0));
}

// The buffer holds the LVITEMW first and the text right behind it. pszText is therefore an address
// in the program's memory, and the text is read back from the same offset.
std::string WindowDriver::GridCell(int row, int column) const {
  const RemoteBuffer buffer(process_.hProcess, sizeof(LVITEMW) + kTextChars * sizeof(wchar_t));
  LVITEMW item{};
  item.iSubItem = column;
  item.pszText = reinterpret_cast<wchar_t*>(buffer.at(sizeof item));
  item.cchTextMax = kTextChars;
  buffer.Write(&item, sizeof item);
  SendMessageW(Control(kGrid), LVM_GETITEMTEXTW, row, reinterpret_cast<LPARAM>(buffer.at()));
  return Utf8FromWide(buffer.ReadText(kTextChars, sizeof item));
}

std::vector<Row> WindowDriver::GridRows() const {
  std::vector<Row> rows;
  const int count = GridRowCount();
  // The count is kept from going below 0 because the cast would turn a negative one into a huge
  // size.
  rows.reserve(static_cast<std::size_t>(std::max(count, 0)));
  for (int row = 0; row < count; ++row) {
    rows.push_back({GridCell(row, 0), GridCell(row, 1), GridCell(row, 2), GridCell(row, 3)});
  }
  return rows;
}

// Laid out like the buffer in GridCell. The header is a window of its own inside the list, and its
// handle is valid in this process too.
std::wstring WindowDriver::HeaderText(int column) const {
  const RemoteBuffer buffer(process_.hProcess, sizeof(HDITEMW) + kTextChars * sizeof(wchar_t));
  HDITEMW item{};
  item.mask = HDI_TEXT;
  item.pszText = reinterpret_cast<wchar_t*>(buffer.at(sizeof item));
  item.cchTextMax = kTextChars;
  buffer.Write(&item, sizeof item);
  HWND header = win32::FromInteger<HWND>(SendMessageW(Control(kGrid), LVM_GETHEADER, 0, 0));
  SendMessageW(header, HDM_GETITEMW, column, reinterpret_cast<LPARAM>(buffer.at()));
  return buffer.ReadText(kTextChars, sizeof item);
}

bool WindowDriver::GridRowSelected(int row) const {
  return SendMessageW(Control(kGrid), LVM_GETITEMSTATE, row, LVIS_SELECTED) & LVIS_SELECTED;
}

// Drags from the middle of the row's label 30 pixels to the right: a label from 20 to 120 is
// pressed at 70 and let go at 100. The messages are posted, so the moves and the release are
// already queued when the list starts to follow the mouse.
void WindowDriver::DragGridRow(int row) const {
  const RemoteBuffer buffer(process_.hProcess, sizeof(RECT));
  RECT rect{};
  // On input the left field says which part of the item is wanted; the answer overwrites the
  // rectangle.
  rect.left = LVIR_LABEL;
  buffer.Write(&rect, sizeof rect);
  HWND grid = Control(kGrid);
  SendMessageW(grid, LVM_GETITEMRECT, row, reinterpret_cast<LPARAM>(buffer.at()));
  buffer.Read(&rect, sizeof rect);
  const int x = (rect.left + rect.right) / 2;
  const int y = (rect.top + rect.bottom) / 2;
  PostMessageW(grid, WM_MOUSEMOVE, 0, MAKELPARAM(x, y));
  PostMessageW(grid, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(x, y));
  PostMessageW(grid, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(x + 30, y));
  PostMessageW(grid, WM_LBUTTONUP, 0, MAKELPARAM(x + 30, y));
}

// Press and release at the same point in the middle of the column's header make a click, not a
// resize of the column. Being posted, they may still be unhandled when this returns.
void WindowDriver::ClickHeader(int column) const {
  HWND header = win32::FromInteger<HWND>(SendMessageW(Control(kGrid), LVM_GETHEADER, 0, 0));
  const RemoteBuffer buffer(process_.hProcess, sizeof(RECT));
  SendMessageW(header, HDM_GETITEMRECT, column, reinterpret_cast<LPARAM>(buffer.at()));
  RECT rect{};
  buffer.Read(&rect, sizeof rect);
  const LPARAM point = MAKELPARAM((rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2);
  PostMessageW(header, WM_MOUSEMOVE, 0, point);
  PostMessageW(header, WM_LBUTTONDOWN, MK_LBUTTON, point);
  PostMessageW(header, WM_LBUTTONUP, 0, point);
}

// Plays the message Windows sends on a change of monitor; the real dpi stays as it is. Both words
// carry the same value, and the suggested rectangle must lie in the program's memory. As it is
// sent, the new layout is done on return. A null target means the main window.
void WindowDriver::ChangeDpi(UINT dpi, RECT suggested, HWND target) const {
  const RemoteBuffer buffer(process_.hProcess, sizeof suggested);
  buffer.Write(&suggested, sizeof suggested);
  SendMessageW(target ? target : window_, WM_DPICHANGED, MAKEWPARAM(dpi, dpi),
               reinterpret_cast<LPARAM>(buffer.at()));
}

// Looked up at run time, because older versions of Windows do not export it; there the answer is
// 96.
UINT WindowDriver::Dpi() const {
  using GetDpiForWindowFn = UINT(WINAPI*)(HWND);
  const auto get_dpi = reinterpret_cast<GetDpiForWindowFn>(
      reinterpret_cast<void*>(GetProcAddress(GetModuleHandleW(L"user32.dll"), "GetDpiForWindow")));
  return get_dpi ? get_dpi(window_) : 96;
}

// The picture is copied from the screen, so whatever covers the window would be in it too; hence
// the window is brought to the front. RDW_UPDATENOW has it painted before the copy is taken.
bool WindowDriver::SaveScreenshot(const std::string& path, HWND target) const {
  HWND shown = target ? target : window_;
  SetForegroundWindow(shown);
  RedrawWindow(shown, nullptr, nullptr,
               RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN | RDW_UPDATENOW);
  RECT place{};
  GetWindowRect(shown, &place);
  const int width = place.right - place.left;
  const int height = place.bottom - place.top;
  BITMAPINFOHEADER header{};
  header.biSize = sizeof header;
  header.biWidth = width;
  header.biHeight = -height;  // top row first
  header.biPlanes = 1;
  header.biBitCount = 32;
  header.biCompression = BI_RGB;
  void* bits = nullptr;
  HDC screen = GetDC(nullptr);
  HDC memory = CreateCompatibleDC(screen);
  HBITMAP bitmap = CreateDIBSection(screen, reinterpret_cast<BITMAPINFO*>(&header), DIB_RGB_COLORS,
                                    &bits, nullptr, 0);
  HGDIOBJ old = SelectObject(memory, bitmap);
  const bool copied =
      BitBlt(memory, 0, 0, width, height, screen, place.left, place.top, SRCCOPY) != FALSE;
  // A bitmap can't be deleted while it is selected, so the old one goes back first.
  SelectObject(memory, old);
  // At 32 bits a pixel the rows need no padding: 800 by 600 gives 1,920,000 bytes.
  const DWORD size = static_cast<DWORD>(width) * static_cast<DWORD>(height) * 4;
  BITMAPFILEHEADER file{};
  file.bfType = 0x4D42;  // "BM"
  file.bfOffBits = sizeof file + sizeof header;
  file.bfSize = file.bfOffBits + size;
  bool saved = false;
  if (copied && bits) {
    if (FILE* out = _wfopen(WideFromUtf8(path).c_str(), L"wb")) {
      saved = fwrite(&file, sizeof file, 1, out) == 1 &&
              fwrite(&header, sizeof header, 1, out) == 1 && fwrite(bits, size, 1, out) == 1;
      // fclose stands first so that the file is closed even after a failed write; its own failure,
      // when the last bytes can't be written out, counts as well.
      saved = fclose(out) == 0 && saved;
    }
  }
  DeleteObject(bitmap);
  DeleteDC(memory);
  ReleaseDC(nullptr, screen);
  return saved;
}

// Reading the count afterwards relies on it being in place before the "completed" text appears.
// Any text with that beginning ends the wait, also one left from an earlier run.
std::wstring WindowDriver::WaitForCompletion() const {
  const bool completed =
      WaitFor([this] { return StatusText(0).rfind(L"Searching completed in ", 0) == 0; });
  EXPECT_TRUE(completed) << "status: " << Utf8FromWide(StatusText(0));
  return StatusText(1);
}

// Gives the command-line program's table as rows of cells, to compare with GridRows. Each line is
// cut at its tabs, so "a\t\tb" gives three cells, the middle one empty, and an empty line gives a
// row of one empty cell.
std::vector<Row> FinderRows(const std::vector<std::string>& args) {
  std::vector<std::string> all = {"--table", "--quiet"};
  all.insert(all.end(), args.begin(), args.end());
  const krevona::testing::RunResult run = krevona::testing::RunFind(all);
  std::vector<Row> rows;
  std::size_t start = 0;
  while (start < run.out.size()) {
    std::size_t end = run.out.find('\n', start);
    // A last line without a line break still counts as a row.
    if (end == std::string::npos) end = run.out.size();
    std::string line = run.out.substr(start, end - start);
    if (!line.empty() && line.back() == '\r') line.pop_back();
    Row row;
    std::size_t cell = 0;
    while (true) {
      const std::size_t tab = line.find('\t', cell);
      row.push_back(line.substr(cell, tab == std::string::npos ? std::string::npos : tab - cell));
      if (tab == std::string::npos) break;
      cell = tab + 1;
    }
    rows.push_back(row);
    start = end + 1;
  }
  return rows;
}

}  // namespace krevona::winapp::testing
