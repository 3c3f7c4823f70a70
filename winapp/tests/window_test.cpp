// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 Krevona File Finder developers
// The real krevona-file-finder.exe under wine, driven by messages from this process:
// its start-up state and layout, searches whose rows must be those krevona-find.exe
// prints for the same search, sorting by a header click, Stop, the keys, the clipboard,
// the About and Options windows, the error box, deleting a row's file, dragging rows and
// a change of dpi. What wine cannot show: real monitors of different dpi (the dpi
// change is sent as Windows would send it), the look of the themed controls, and screen
// readers (UI Automation).
#include <windows.h>

#include <commctrl.h>
#include <winioctl.h>

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "form/main_form_design.h"
#include "platform/win32/integer_cast.h"
#include "platform/win32/wide_text.h"
#include "tests/fixture_tree.h"
#include "winapp/control_ids.h"
#include "winapp/side_window.h"
#include "winapp/tests/window_driver.h"

namespace krevona::winapp {
namespace {

using krevona::testing::FixtureTree;
using testing::FinderRows;
using testing::Row;
using testing::WindowDriver;
using win32::Utf8FromWide;
using win32::WideFromUtf8;

std::wstring Quoted(const std::string& path) { return L"\"" + WideFromUtf8(path) + L"\""; }

int Scaled(int value, UINT dpi) { return MulDiv(value, static_cast<int>(dpi), 96); }

// A small tree with names and contents that the filters can tell apart.
void MakeTree(const FixtureTree& tree) {
  tree.File("a.txt", "alpha");
  tree.File("b.doc", "bravo needle");
  tree.FileOfSize("big.txt", 5000);
  tree.File("space name.txt", "space");
  tree.File(
      "\xC3\xBC"
      "ber.txt",
      "umlaut");
  tree.File("sub/c.TXT", "charlie NEEDLE");
  tree.File("sub/deeper/d.txt", "delta");
  tree.File("sub/deeper/e.log", "echo needle");
  tree.SetMtime("a.txt", 1700000000);
  tree.SetMtime("sub/c.TXT", 1600000000);
}

TEST(Window, StartsInItsDesignState) {
  const FixtureTree tree;
  WindowDriver window(Quoted(tree.root()));
  ASSERT_TRUE(window.started());
  wchar_t title[64] = {};
  GetWindowTextW(window.window(), title, 64);
  EXPECT_STREQ(title, L"Krevona File Finder");
  EXPECT_EQ(Utf8FromWide(window.Text(kPathEdit)), tree.root());

  const std::pair<int, const wchar_t*> captions[] = {
      {kSelectDirButton, L"Select dir"},
      {kSaveButton, L"Save results"},
      {kCopyResultsButton, L"Copy results"},
      {kOptionsButton, L"Options"},
      {kAboutButton, L"About"},
      {kFindButton, L"Find!"},
      {kStopButton, L"Stop"},
      {kNameLabel, L"File name"},
      {kContentLabel, L"Find content"},
      {kPathLabel, L"Path"},
      {kSizeLabel, L"Size"},
      {kSizeDashLabel, L"-"},
      {kExcludeLabel, L"Exclude names"},
      {kIgnoreCaseBox, L"Ignore case"},
      {kHexBox, L"Hex"},
      {kUnicodeBox, L"Unicode"},
      {kSubdirsBox, L"Subdirs"},
      {kNameEdit, L""},
      {kContentEdit, L""},
      {kMinSizeEdit, L""},
      {kMaxSizeEdit, L""},
      {kExcludeEdit, L""},
  };
  for (const auto& [id, caption] : captions) EXPECT_EQ(window.Text(id), caption) << id;
  EXPECT_TRUE(window.Visible(kFindButton));
  EXPECT_FALSE(window.Visible(kStopButton));
  EXPECT_TRUE(window.Checked(kSubdirsBox));
  for (const int id : {kHexBox, kUnicodeBox, kIgnoreCaseBox}) EXPECT_FALSE(window.Checked(id));
  // The focus starts in File name; it shows once the window is the active one.
  SetForegroundWindow(window.window());
  EXPECT_TRUE(window.WaitFor([&] { return window.Focus() == window.Control(kNameEdit); },
                             std::chrono::seconds(10)));
  EXPECT_EQ(window.StatusText(0), L"");
  EXPECT_EQ(window.StatusText(1), L"");

  // The blank table: the header and one empty row.
  const wchar_t* headers[] = {L"Name", L"Path", L"Size", L"Modif.date"};
  for (int column = 0; column < 4; ++column) EXPECT_EQ(window.HeaderText(column), headers[column]);
  EXPECT_EQ(window.GridRows(), (std::vector<Row>{{"", "", "", ""}}));

  // Tab walks the fields in the design's tab order, and round again.
  const int order[] = {kNameEdit,    kContentEdit, kPathEdit,      kGrid,
                       kHexBox,      kUnicodeBox,  kIgnoreCaseBox, kSubdirsBox,
                       kMaxSizeEdit, kExcludeEdit, kMinSizeEdit,   kNameEdit};
  for (std::size_t i = 0; i + 1 < std::size(order); ++i) {
    EXPECT_EQ(GetNextDlgTabItem(window.window(), window.Control(order[i]), FALSE),
              window.Control(order[i + 1]))
        << "after " << order[i];
  }
}

TEST(Window, PlacesAndSizesAreTheDesignsScaledToTheDpi) {
  const FixtureTree tree;
  WindowDriver window(Quoted(tree.root()));
  ASSERT_TRUE(window.started());
  const UINT dpi = window.Dpi();
  auto s = [dpi](int value) { return Scaled(value, dpi); };
  RECT client{};
  GetClientRect(window.window(), &client);
  EXPECT_EQ(client.right, s(529));
  EXPECT_EQ(client.bottom, s(589));

  // Places in the client area: Panel2's controls 64 pixels (scaled) below the top.
  struct Expected {
    int id, left, top, width, height;
  };
  const int panel = 64;
  const Expected places[] = {
      {kNameEdit, 16, panel + 32, 497, 23},
      {kContentEdit, 16, panel + 88, 497, 23},
      {kPathEdit, 16, panel + 144, 497, 23},
      {kMinSizeEdit, 16, panel + 200, 100, 23},
      {kMaxSizeEdit, 136, panel + 200, 100, 23},
      {kExcludeEdit, 256, panel + 200, 257, 23},
      {kGrid, 16, panel + 240, 497, 589 - 23 - panel - 240 - 16},
      {kSelectDirButton, 1, 1, -1, 62},
      {kStatusBar, 0, 589 - 23, 529, 23},
  };
  for (const Expected& e : places) {
    const RECT place = window.Place(e.id);
    EXPECT_EQ(place.left, s(e.left)) << e.id;
    EXPECT_EQ(place.top, s(e.top)) << e.id;
    if (e.width >= 0) {
      EXPECT_EQ(place.right - place.left, s(e.width)) << e.id;
    }
    EXPECT_EQ(place.bottom - place.top, s(e.height)) << e.id;
  }
  // The five left buttons side by side; "Find!" at the right edge.
  const RECT first = window.Place(kSelectDirButton);
  const int width = first.right - first.left;
  EXPECT_GE(width, s(70));
  int left = first.left;
  for (const int id :
       {kSelectDirButton, kSaveButton, kCopyResultsButton, kOptionsButton, kAboutButton}) {
    EXPECT_EQ(window.Place(id).left, left) << id;
    left += width;
  }
  EXPECT_EQ(window.Place(kFindButton).right, client.right - s(1));
  // Check boxes at their places, never narrower than designed.
  const Expected boxes[] = {{kIgnoreCaseBox, 288, panel + 64, 80, 19},
                            {kHexBox, 389, panel + 64, 41, 19},
                            {kUnicodeBox, 452, panel + 64, 64, 19},
                            {kSubdirsBox, 452, panel + 124, 59, 19}};
  for (const Expected& e : boxes) {
    const RECT place = window.Place(e.id);
    EXPECT_EQ(place.left, s(e.left)) << e.id;
    EXPECT_EQ(place.top, s(e.top)) << e.id;
    EXPECT_GE(place.right - place.left, s(e.width)) << e.id;
  }
  // The Size and date columns fit their texts; Name and Path share the rest.
  const HWND grid = window.Control(kGrid);
  const int name = ListView_GetColumnWidth(grid, 0);
  EXPECT_EQ(ListView_GetColumnWidth(grid, 1), name);
  RECT outer{};
  GetWindowRect(grid, &outer);
  const int rest = (outer.right - outer.left) - ListView_GetColumnWidth(grid, 2) -
                   ListView_GetColumnWidth(grid, 3);
  EXPECT_EQ(name, rest / 2 - s(10));
}

TEST(Window, CommandLineFillsThePathFieldByItsOwnRule) {
  const struct {
    std::wstring arguments;
    std::wstring path;
  } cases[] = {
      // A root in quotes keeps its backslash, which escapes nothing.
      {L"\"C:\\\"", L"C:\\"},
      {L"\"C:\\Some Folder\\\" second", L"C:\\Some Folder\\"},
      {L"", L""},
      {L"\"\" ignored", L""},
  };
  for (const auto& c : cases) {
    WindowDriver window(c.arguments);
    ASSERT_TRUE(window.started()) << Utf8FromWide(c.arguments);
    EXPECT_EQ(window.Text(kPathEdit), c.path) << Utf8FromWide(c.arguments);
  }
}

TEST(Window, SearchesGiveTheRowsOfTheCommandLineFinder) {
  const FixtureTree tree;
  MakeTree(tree);
  WindowDriver window(Quoted(tree.root()));
  ASSERT_TRUE(window.started());
  // Each search sets the fields it names on top of the ones before.
  const struct {
    const char* what;
    std::vector<std::pair<int, std::wstring>> fields;
    bool toggle_subdirs;
    std::vector<std::string> finder_args;
  } searches[] = {
      {"everything", {}, false, {}},
      {"name", {{kNameEdit, L"txt"}}, false, {"--name", "txt"}},
      {"no subfolders", {}, true, {"--name", "txt", "--no-subdirs"}},
      {"content", {{kNameEdit, L""}, {kContentEdit, L"needle"}}, true, {"--content", "needle"}},
      {"ignore case", {}, false, {"--content", "needle", "--ignore-case"}},
      {"size and exclusion",
       {{kContentEdit, L""}, {kMinSizeEdit, L"5"}, {kMaxSizeEdit, L"6000"}, {kExcludeEdit, L"big"}},
       false,
       {"--min-size", "5", "--max-size", "6000", "--exclude", "big"}},
      {"nothing", {{kNameEdit, L"no-such-name"}}, false, {"--name", "no-such-name"}},
  };
  for (const auto& search : searches) {
    for (const auto& [id, text] : search.fields) window.SetText(id, text);
    if (search.toggle_subdirs) window.Click(kSubdirsBox);
    if (std::string(search.what) == "ignore case") window.Click(kIgnoreCaseBox);
    window.SetText(kPathEdit, WideFromUtf8(tree.root()));
    window.Click(kFindButton);
    const std::wstring count = window.WaitForCompletion();
    std::vector<std::string> args = search.finder_args;
    args.push_back(tree.root());
    const std::vector<Row> expected = FinderRows(args);
    EXPECT_EQ(count, std::to_wstring(expected.size()) + L" file/s found") << search.what;
    if (expected.empty()) {
      EXPECT_EQ(window.GridRows(), (std::vector<Row>{{"", "", "", ""}})) << search.what;
    } else {
      EXPECT_EQ(window.GridRows(), expected) << search.what;
    }
    EXPECT_TRUE(window.Visible(kFindButton)) << search.what;
    EXPECT_FALSE(window.Visible(kStopButton)) << search.what;
    if (std::string(search.what) == "content") window.SaveScreenshot("window-search-x1.bmp");
    window.SetStatusText(0, L"");  // the next search waits for its own status
  }
}

TEST(Window, HeaderClicksSortLikeTheCommandLineFinder) {
  const FixtureTree tree;
  MakeTree(tree);
  WindowDriver window(Quoted(tree.root()));
  ASSERT_TRUE(window.started());
  // Each sort starts from a fresh search: equal texts keep the order they had, which
  // is then the walk's order, as in krevona-find.
  const std::pair<int, const char*> columns[] = {
      {0, "name"}, {2, "size"}, {3, "date"}, {1, "path"}};
  for (const auto& [column, name] : columns) {
    window.SetStatusText(0, L"");
    window.Click(kFindButton);
    window.WaitForCompletion();
    const std::vector<Row> expected = FinderRows({"--sort", name, tree.root()});
    window.ClickHeader(column);
    EXPECT_TRUE(
        window.WaitFor([&] { return window.GridRows() == expected; }, std::chrono::seconds(10)))
        << "sorted by " << name;
  }
}

// From 50,000 rows on, a header click sorts on a worker thread and the window takes the
// order when it is done: the grid then holds the rows krevona-find sorts alike. The tree
// (50,000 files in 4 folders, half of the names non-ASCII) is made beforehand outside
// wine, through which making it takes over a minute. The rows are read at a few places;
// reading all of them across the process would take minutes too.
TEST(Window, AHeaderClickOnALongTableSortsOnAWorker) {
  constexpr int kFiles = 50'000;
  const std::string root = KREVONA_LONG_TABLE_TREE;
  WindowDriver window(Quoted(root));
  ASSERT_TRUE(window.started());
  window.Click(kFindButton);
  ASSERT_EQ(window.WaitForCompletion(), std::to_wstring(kFiles) + L" file/s found");
  const std::vector<Row> expected = FinderRows({"--sort", "name", root});
  ASSERT_EQ(expected.size(), static_cast<std::size_t>(kFiles));
  const int places[] = {0, 1, 2, 777, 12'345, 25'000, 31'416, kFiles - 2, kFiles - 1};
  const auto sorted = [&] {
    for (const int row : places) {
      for (const int column : {0, 1}) {
        if (window.GridCell(row, column) !=
            expected[static_cast<std::size_t>(row)][static_cast<std::size_t>(column)]) {
          return false;
        }
      }
    }
    return true;
  };
  ASSERT_FALSE(sorted());  // the walk's order is not the sorted one
  window.ClickHeader(0);
  EXPECT_TRUE(window.WaitFor(sorted));
  EXPECT_EQ(window.GridRowCount(), kFiles);
}

TEST(Window, StopEndsTheRunAtItsFirstCheck) {
  const FixtureTree tree;
  MakeTree(tree);
  WindowDriver window(Quoted(tree.root()));
  ASSERT_TRUE(window.started());
  // Both clicks wait in the queue: the run takes the second one at its first pump,
  // before the first folder entry.
  window.Click(kFindButton);
  window.Click(kStopButton);
  EXPECT_EQ(window.WaitForCompletion(), L"0 file/s found");
  EXPECT_EQ(window.GridRows(), (std::vector<Row>{{"", "", "", ""}}));
  EXPECT_TRUE(window.Visible(kFindButton));
  EXPECT_FALSE(window.Visible(kStopButton));
}

TEST(Window, F5FindsFromAField) {
  const FixtureTree tree;
  MakeTree(tree);
  WindowDriver window(Quoted(tree.root()));
  ASSERT_TRUE(window.started());
  PostMessageW(window.Control(kNameEdit), WM_KEYDOWN, VK_F5, 1);
  PostMessageW(window.Control(kNameEdit), WM_KEYUP, VK_F5, 0xC0000001);
  EXPECT_EQ(window.WaitForCompletion(),
            std::to_wstring(FinderRows({tree.root()}).size()) + L" file/s found");
}

// Runs a search in a started window that finds `count` files; the grid's rows, or none
// when the window did not start or the search found another number.
std::vector<Row> FindAll(WindowDriver& window, int count) {
  if (!window.started()) return {};
  window.SetStatusText(0, L"");  // so the wait is for this search's own status
  window.Click(kFindButton);
  const std::wstring status = window.WaitForCompletion();
  EXPECT_EQ(status, std::to_wstring(count) + L" file/s found");
  return window.GridRows();
}

// A press on a grid row: true once the grid has the focus and the row is selected.
bool PressGridRow(WindowDriver& window, int row) {
  window.DragGridRow(row);
  const HWND grid = window.Control(kGrid);
  return window.WaitFor([&] { return window.Focus() == grid; }, std::chrono::seconds(10)) &&
         window.WaitFor([&] { return window.GridRowSelected(row); }, std::chrono::seconds(10));
}

// A file whose content scan cannot end within a test: sparse, so it takes no room, and
// read as zeros for many minutes. False when the file system allows no such size.
bool MakeHugeSparseFile(const std::string& path) {
  const HANDLE file = CreateFileW(WideFromUtf8(path).c_str(), GENERIC_WRITE, 0, nullptr,
                                  CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return false;
  DWORD returned = 0;
  // Windows keeps the file sparse only when told so; refused where there is no such thing.
  DeviceIoControl(file, FSCTL_SET_SPARSE, nullptr, 0, nullptr, 0, &returned, nullptr);
  bool made = false;
  for (const int64_t size : {int64_t{4} << 40, int64_t{1} << 40, int64_t{256} << 30}) {
    LARGE_INTEGER end{};
    end.QuadPart = size;
    if (SetFilePointerEx(file, end, nullptr, FILE_BEGIN) && SetEndOfFile(file)) {
      made = true;
      break;
    }
  }
  CloseHandle(file);
  return made;
}

// The keys of a run and of the grid, pressed through the keyboard's input (so the test
// runs alone: winapp/tests/CMakeLists.txt): Shift+F5 stops a content search that could
// not end by itself; Shift+F10 in the grid opens the rows' popup menu, and Escape closes
// it with the selection as it was.
TEST(Window, ShiftF5AndShiftF10ByKeyboard) {
  const FixtureTree tree;
  tree.File("a.txt", "alpha");
  ASSERT_TRUE(MakeHugeSparseFile(tree.Path("huge.bin")));
  WindowDriver window(Quoted(tree.root()));
  ASSERT_TRUE(window.started());

  window.SetText(kContentEdit, L"needle");
  window.Click(kFindButton);
  ASSERT_TRUE(window.WaitFor([&] { return window.Visible(kStopButton); }));
  window.PressKeys({VK_SHIFT, VK_F5});
  EXPECT_EQ(window.WaitForCompletion(), L"0 file/s found");
  EXPECT_TRUE(window.Visible(kFindButton));
  EXPECT_FALSE(window.Visible(kStopButton));

  window.SetText(kContentEdit, L"");
  const std::vector<Row> rows = FindAll(window, 2);
  ASSERT_EQ(rows.size(), 2U);
  // A press on the second row (the grid takes the focus and selects it), then the keys.
  ASSERT_TRUE(PressGridRow(window, 1));
  window.PressKeys({VK_SHIFT, VK_F10});
  EXPECT_TRUE(window.WaitFor([&] { return window.OwnWindow(L"#32768") != nullptr; },
                             std::chrono::seconds(10)));
  window.PressKeys({VK_ESCAPE});
  EXPECT_TRUE(window.WaitFor([&] { return window.OwnWindow(L"#32768") == nullptr; },
                             std::chrono::seconds(10)));
  EXPECT_FALSE(window.GridRowSelected(0));
  EXPECT_TRUE(window.GridRowSelected(1));
  EXPECT_EQ(window.GridRowCount(), 2);
}

// The first visible edit control below `window`, or null.
HWND FirstVisibleEdit(HWND window) {
  HWND found = nullptr;
  EnumChildWindows(
      window,
      [](HWND child, LPARAM data) {
        wchar_t name[16] = {};
        GetClassNameW(child, name, 16);
        if (_wcsicmp(name, L"Edit") != 0 || !IsWindowVisible(child)) return TRUE;
        *win32::FromInteger<HWND*>(data) = child;
        return FALSE;
      },
      reinterpret_cast<LPARAM>(&found));
  return found;
}

bool FileExists(const std::string& path) {
  return GetFileAttributesW(WideFromUtf8(path).c_str()) != INVALID_FILE_ATTRIBUTES;
}

// Ctrl+S pressed through the keyboard's input (so the test runs alone) opens the
// system's save dialog, and the name typed there is saved in its extension's format.
TEST(Window, CtrlSSavesByKeyboard) {
  const FixtureTree tree;
  tree.File("a.txt", "alpha");
  tree.File("b.txt", "bravo");
  WindowDriver window(Quoted(tree.root()));
  const std::vector<Row> rows = FindAll(window, 2);
  ASSERT_EQ(rows.size(), 2U);

  window.PressKeys({VK_CONTROL, 'S'});
  HWND dialog = nullptr;
  ASSERT_TRUE(window.WaitFor([&] { return (dialog = window.OwnWindow(L"#32770")) != nullptr; },
                             std::chrono::seconds(20)));
  HWND name = nullptr;
  ASSERT_TRUE(window.WaitFor([&] { return (name = FirstVisibleEdit(dialog)) != nullptr; },
                             std::chrono::seconds(10)));
  const std::string saved = tree.Path("saved.csv");
  SendMessageW(name, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(WideFromUtf8(saved).c_str()));
  PostMessageW(GetDlgItem(dialog, IDOK), BM_CLICK, 0, 0);
  EXPECT_TRUE(window.WaitFor([&] { return FileExists(saved); }, std::chrono::seconds(20)));

  // Saved whole (it is written beside and renamed into place) as CSV: a line for each
  // row, its name first and the cells separated by semicolons.
  std::ifstream in(std::filesystem::path(WideFromUtf8(saved)), std::ios::binary);
  const std::string text{std::istreambuf_iterator<char>(in), {}};
  for (const Row& row : rows) {
    EXPECT_NE(text.find(row[0] + ";" + row[1] + ";"), std::string::npos) << text;
  }
}

// Enter in the grid opens the top selected row's file with the shell's default verb. A
// batch file shows it: the shell's "open" of one runs it, and it leaves a file behind.
TEST(Window, EnterOpensTheSelectedFileByKeyboard) {
  const FixtureTree tree;
  tree.File("a.txt", "alpha");
  tree.File("opens.bat", "@echo opened>\"%~dp0opened.txt\"\r\n");
  WindowDriver window(Quoted(tree.root()));
  const std::vector<Row> rows = FindAll(window, 2);
  ASSERT_EQ(rows.size(), 2U);
  const int batch = rows[0][0] == "opens.bat" ? 0 : 1;
  ASSERT_EQ(rows[batch][0], "opens.bat");

  ASSERT_TRUE(PressGridRow(window, batch));
  window.PressKeys({VK_RETURN});
  EXPECT_TRUE(window.WaitFor([&] { return FileExists(tree.Path("opened.txt")); },
                             std::chrono::seconds(30)));
}

TEST(Window, CopyResultsPutsTheNamesOnTheClipboard) {
  const FixtureTree tree;
  tree.File("one.txt");
  tree.File("sub/two.doc");
  tree.File(
      "sub/\xC3\xBC"
      "ber");
  WindowDriver window(Quoted(tree.root()));
  ASSERT_TRUE(window.started());
  window.Click(kFindButton);
  window.WaitForCompletion();
  std::wstring expected;
  for (const Row& row : window.GridRows()) {
    if (!expected.empty()) expected += L"\r\n";
    expected += WideFromUtf8(row[0]);
  }
  auto clipboard = [] {
    std::wstring text;
    if (!OpenClipboard(nullptr)) return text;
    if (HANDLE data = GetClipboardData(CF_UNICODETEXT)) {
      if (const auto* chars = static_cast<const wchar_t*>(GlobalLock(data))) {
        text = chars;
        GlobalUnlock(data);
      }
    }
    CloseClipboard();
    return text;
  };
  // The button and its key (Ctrl+Shift+C, pressed with the modifiers held) do the same.
  const struct {
    const char* how;
    std::function<void()> copy;
  } ways[] = {
      {"button", [&] { window.Click(kCopyResultsButton); }},
      {"Ctrl+Shift+C",
       [&] {
         window.PressKeys({VK_CONTROL, VK_SHIFT, 'C'});
       }},
  };
  for (const auto& way : ways) {
    // The clipboard is opened only once it has changed, so this test does not hold it
    // while the program wants to write it; it may still be closing it then.
    if (OpenClipboard(nullptr)) {
      EmptyClipboard();
      CloseClipboard();
    }
    const DWORD before = GetClipboardSequenceNumber();
    way.copy();
    ASSERT_TRUE(window.WaitFor([&] { return GetClipboardSequenceNumber() != before; })) << way.how;
    EXPECT_TRUE(window.WaitFor([&] { return clipboard() == expected; }, std::chrono::seconds(10)))
        << way.how << ": " << Utf8FromWide(clipboard());
  }
}

// The About window made in this process, where its fonts can be read (a font of another
// process is not): the name's and the address's fonts have the design's character heights
// at the dpi, East European, draft quality and variable pitch, and are made anew when the
// dpi changes.
TEST(AboutWindow, FontsOfTheNameAndTheAddress) {
  namespace design = form::design;
  SideWindow window(AboutDesign(), nullptr);
  window.Show(nullptr, 96);
  HWND about = window.hwnd();
  ASSERT_TRUE(about);
  const auto check = [&](UINT dpi) {
    SCOPED_TRACE(dpi);
    const auto s = [dpi](int value) { return Scaled(value, dpi); };
    const struct {
      const design::Control& label;
      int height;
    } fonts[] = {{design::kAboutName, design::kAboutNameFontHeight},
                 {design::kAboutWeb, design::kAboutWebFontHeight}};
    for (const auto& f : fonts) {
      auto* const font = win32::FromInteger<HFONT>(
          SendMessageW(GetDlgItem(about, SideLabelId(f.label)), WM_GETFONT, 0, 0));
      LOGFONTW logical{};
      ASSERT_EQ(GetObjectW(font, sizeof logical, &logical), int{sizeof logical}) << f.label.name;
      EXPECT_EQ(logical.lfHeight, -s(f.height)) << f.label.name;
      EXPECT_EQ(logical.lfCharSet, EASTEUROPE_CHARSET) << f.label.name;
      EXPECT_EQ(logical.lfQuality, DRAFT_QUALITY) << f.label.name;
      EXPECT_EQ(logical.lfPitchAndFamily & 3, VARIABLE_PITCH) << f.label.name;
    }
  };
  check(96);
  RECT suggested{0, 0, 900, 700};
  SendMessageW(about, WM_DPICHANGED, MAKEWPARAM(144, 144), reinterpret_cast<LPARAM>(&suggested));
  check(144);
}

// The place of a child window in its parent's client area.
RECT PlaceIn(HWND parent, HWND control) {
  RECT place{};
  GetWindowRect(control, &place);
  MapWindowPoints(nullptr, parent, reinterpret_cast<POINT*>(&place), 2);
  return place;
}

// The colour the screen shows at a point of the window's client area.
COLORREF ScreenColour(HWND window, POINT at) {
  ClientToScreen(window, &at);
  HDC screen = GetDC(nullptr);
  const COLORREF colour = GetPixel(screen, at.x, at.y);
  ReleaseDC(nullptr, screen);
  return colour;
}

// The About window as designed, at the program's dpi and again after a change of dpi:
// its places, the panel's colour on a white face, the picture, the larger fonts of the
// name and the address, and the read-only memo that takes the focus.
TEST(Window, AboutWindowAsDesigned) {
  namespace design = form::design;
  const FixtureTree tree;
  WindowDriver window(Quoted(tree.root()));
  ASSERT_TRUE(window.started());
  window.Click(kAboutButton);
  HWND about = nullptr;
  ASSERT_TRUE(
      window.WaitFor([&] { return (about = window.OwnWindow(L"KrevonaFileFinder.AboutDlg")); }));
  HWND panel = GetDlgItem(about, kSidePanel);
  HWND memo = GetDlgItem(about, kSideMemo);
  ASSERT_TRUE(panel && memo);
  const COLORREF blue = RGB(design::kAboutPanelColour.red, design::kAboutPanelColour.green,
                            design::kAboutPanelColour.blue);
  const COLORREF white = RGB(255, 255, 255);

  const auto check = [&](UINT dpi) {
    SCOPED_TRACE(dpi);
    const auto s = [dpi](int value) { return Scaled(value, dpi); };
    RECT client{};
    GetClientRect(about, &client);
    EXPECT_EQ(client.right, s(design::kAboutWindow.width));
    EXPECT_EQ(client.bottom, s(design::kAboutWindow.height));
    const struct {
      HWND parent;
      int id;
      design::Place place;
    } fixed[] = {
        {about, kSidePanel, design::kAboutPanel.place},
        {panel, kSideImage, design::kAboutImage.place},
        {about, SideLabelId(design::kAboutName), design::kAboutName.place},
        {about, SideLabelId(design::kAboutWeb), design::kAboutWeb.place},
        {about, SideLabelId(design::kAboutThirdParty), design::kAboutThirdParty.place},
        {about, kSideMemo, design::kAboutCredit.place},
    };
    for (const auto& f : fixed) {
      const RECT place = PlaceIn(f.parent, GetDlgItem(f.parent, f.id));
      EXPECT_EQ(place.left, s(f.place.left)) << f.id;
      EXPECT_EQ(place.top, s(f.place.top)) << f.id;
      EXPECT_EQ(place.right - place.left, s(f.place.width)) << f.id;
      EXPECT_EQ(place.bottom - place.top, s(f.place.height)) << f.id;
    }
    // The copyright line is sized to its text and stays inside the window.
    const RECT copyright = PlaceIn(about, GetDlgItem(about, SideLabelId(design::kAboutCopyright)));
    EXPECT_EQ(copyright.left, s(design::kAboutCopyright.place.left));
    EXPECT_EQ(copyright.top, s(design::kAboutCopyright.place.top));
    EXPECT_GT(copyright.bottom, copyright.top);
    EXPECT_LE(copyright.right, client.right);

    // What the screen shows: the panel's colour (below the picture, and over the name's
    // label where that reaches into the panel), the white face (below the memo), and the
    // picture, which is neither.
    SetForegroundWindow(about);
    RedrawWindow(about, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
    const struct {
      POINT at;
      COLORREF colour;
    } points[] = {{{s(8), s(400)}, blue}, {{s(178) - 1, s(20)}, blue}, {{s(530), s(430)}, white}};
    for (const auto& p : points) {
      EXPECT_TRUE(window.WaitFor([&] { return ScreenColour(about, p.at) == p.colour; },
                                 std::chrono::seconds(10)))
          << p.at.x << "," << p.at.y << ": " << std::hex << ScreenColour(about, p.at);
    }
    const COLORREF picture = ScreenColour(about, {s(24 + 64), s(40 + 64)});
    EXPECT_NE(picture, blue) << std::hex << picture;
    EXPECT_NE(picture, white) << std::hex << picture;
  };
  const UINT dpi = window.Dpi();
  check(dpi);
  window.SaveScreenshot("about-window.bmp", about);
  // The memo is read-only but takes the focus, first in the tab order; the panel does not.
  const LONG memo_style = GetWindowLongW(memo, GWL_STYLE);
  EXPECT_TRUE(memo_style & ES_READONLY);
  EXPECT_TRUE(memo_style & WS_TABSTOP);
  EXPECT_FALSE(GetWindowLongW(panel, GWL_STYLE) & WS_TABSTOP);
  EXPECT_EQ(GetNextDlgTabItem(about, nullptr, FALSE), memo);
  EXPECT_TRUE(window.WaitFor([&] { return window.Focus() == memo; }, std::chrono::seconds(10)));
  wchar_t text[128] = {};
  SendMessageW(memo, WM_GETTEXT, 128, reinterpret_cast<LPARAM>(text));
  EXPECT_EQ(Utf8FromWide(text),
            "Icons: drawn for this program, MIT licence\r\n"
            "https://krevona.example/icons");

  // Moved to a monitor of one and a half times the dpi, it is laid out again.
  const UINT to = dpi * 3 / 2;
  RECT outer{};
  GetWindowRect(about, &outer);
  window.ChangeDpi(
      to, {0, 0, (outer.right - outer.left) * 3 / 2, (outer.bottom - outer.top) * 3 / 2}, about);
  check(to);
  window.SaveScreenshot("about-window-x1.5.bmp", about);
}

TEST(Window, AboutAndOptionsShowTheirWindows) {
  const FixtureTree tree;
  WindowDriver window(Quoted(tree.root()));
  ASSERT_TRUE(window.started());
  const struct {
    const char* how;
    std::function<void()> show;
    const wchar_t* window_class;
    const wchar_t* title;
  } cases[] = {
      {"About", [&] { window.Click(kAboutButton); }, L"KrevonaFileFinder.AboutDlg", L"About"},
      {"Options", [&] { window.Click(kOptionsButton); }, L"KrevonaFileFinder.ConfigDlg", L"Config"},
      // F1 brings the About window back after it was closed.
      {"F1", [&] { WindowDriver::PostKey(window.Control(kNameEdit), VK_F1); },
       L"KrevonaFileFinder.AboutDlg", L"About"},
  };
  for (const auto& c : cases) {
    c.show();
    HWND shown = nullptr;
    ASSERT_TRUE(window.WaitFor([&] { return (shown = window.OwnWindow(c.window_class)); }))
        << c.how;
    wchar_t title[64] = {};
    GetWindowTextW(shown, title, 64);
    EXPECT_STREQ(title, c.title) << c.how;
    EXPECT_EQ(GetWindow(shown, GW_OWNER), window.window()) << c.how;
    // Closing hides it; the program goes on.
    PostMessageW(shown, WM_CLOSE, 0, 0);
    EXPECT_TRUE(window.WaitFor([&] { return !IsWindowVisible(shown); })) << c.how;
  }
}

// An error that ends a handler shows the general error box: a message box with OK,
// after which the window goes on, and Abort, which ends the program at once.
TEST(Window, AnErrorShowsTheBoxWithOkAndAbort) {
  const FixtureTree tree;
  MakeTree(tree);
  const struct {
    int button;  // the message box's own ids for the two
    int exit_code;
  } answers[] = {{IDYES, -1}, {IDNO, 3}};
  for (const auto& answer : answers) {
    WindowDriver window(Quoted(tree.root()));
    ASSERT_TRUE(window.started());
    // Typing keeps the size fields to digits; a text set from outside is not checked
    // before the run reads it.
    window.SetText(kMinSizeEdit, L"12x");
    window.Click(kFindButton);
    HWND box = nullptr;
    ASSERT_TRUE(window.WaitFor([&] { return (box = window.OwnWindow(L"#32770")); }));
    wchar_t text[512] = {};
    GetDlgItemTextW(box, 0xFFFF, text, 512);  // the message box's text
    EXPECT_EQ(Utf8FromWide(text),
              "\"12x\" is an invalid integer.\n\nPress OK to ignore and risk data corruption.\n"
              "Press Abort to kill the program.");
    wchar_t caption[64] = {};
    GetWindowTextW(box, caption, 64);
    EXPECT_STREQ(caption, L"Krevona File Finder");
    wchar_t ok[16] = {};
    wchar_t abort[16] = {};
    GetDlgItemTextW(box, IDYES, ok, 16);
    GetDlgItemTextW(box, IDNO, abort, 16);
    EXPECT_STREQ(ok, L"OK");
    EXPECT_STREQ(abort, L"Abort");
    PostMessageW(GetDlgItem(box, answer.button), BM_CLICK, 0, 0);
    if (answer.exit_code == -1) {
      // Back in the window: the run has ended, and "Find!" is on show again.
      EXPECT_TRUE(window.WaitFor([&] { return !IsWindow(box); }));
      EXPECT_TRUE(window.WaitFor([&] { return window.Visible(kFindButton); }));
      EXPECT_FALSE(window.Visible(kStopButton));
    } else {
      EXPECT_EQ(window.WaitForExit(), answer.exit_code);
    }
  }
}

// Delete in the grid moves the top selected row's file to the recycle bin (under wine,
// the trash folder in the build folder's XDG data home) and removes its row.
TEST(Window, DeleteInTheGridRecyclesTheFileAndRemovesItsRow) {
  const FixtureTree tree;
  tree.File("first.txt", "1");
  tree.File("second.txt", "2");
  WindowDriver window(Quoted(tree.root()));
  const std::vector<Row> rows = FindAll(window, 2);
  ASSERT_EQ(rows.size(), 2U);
  const HWND grid = window.Control(kGrid);
  WindowDriver::PostKey(grid, VK_HOME);  // selects the first row
  WindowDriver::PostKey(grid, VK_DELETE);
  ASSERT_TRUE(window.WaitFor([&] { return window.GridRowCount() == 1; }));
  EXPECT_EQ(window.GridRows(), (std::vector<Row>{rows[1]}));
  const std::string deleted = tree.Path(rows[0][0]);
  EXPECT_EQ(GetFileAttributesW(WideFromUtf8(deleted).c_str()), INVALID_FILE_ATTRIBUTES) << deleted;
  const std::string kept = tree.Path(rows[1][0]);
  EXPECT_NE(GetFileAttributesW(WideFromUtf8(kept).c_str()), INVALID_FILE_ATTRIBUTES) << kept;
}

// A left drag from a row. The drag itself follows the real mouse button, which a test
// cannot hold down; files gone since the search show where a drag leads without one: a
// drag from the selection takes its files and fails on the first with the error box
// before anything is dragged, a drag from another row only selects that row.
TEST(Window, ADragFromTheSelectionTakesItsFilesAndFromElsewhereSelects) {
  const FixtureTree tree;
  tree.File("first.txt", "1");
  tree.File("second.txt", "2");
  WindowDriver window(Quoted(tree.root()));
  const std::vector<Row> rows = FindAll(window, 2);
  ASSERT_EQ(rows.size(), 2U);
  for (const Row& row : rows) ASSERT_TRUE(DeleteFileW(WideFromUtf8(tree.Path(row[0])).c_str()));
  WindowDriver::PostKey(window.Control(kGrid), VK_HOME);  // selects the first row

  window.DragGridRow(1);
  // A click posted after the drag is handled after it: then the drag is over.
  const bool ignore_case = window.Checked(kIgnoreCaseBox);
  window.Click(kIgnoreCaseBox);
  ASSERT_TRUE(window.WaitFor([&] { return window.Checked(kIgnoreCaseBox) != ignore_case; }));
  EXPECT_FALSE(window.GridRowSelected(0));
  EXPECT_TRUE(window.GridRowSelected(1));
  EXPECT_FALSE(window.OwnWindow(L"#32770"));

  window.DragGridRow(1);
  HWND box = nullptr;
  ASSERT_TRUE(window.WaitFor([&] { return (box = window.OwnWindow(L"#32770")); }));
  wchar_t text[512] = {};
  GetDlgItemTextW(box, 0xFFFF, text, 512);  // the message box's text
  const std::string gone = tree.Path(rows[1][0]);
  EXPECT_NE(Utf8FromWide(text).find("Unable to copy \"" + gone + "\""), std::string::npos)
      << Utf8FromWide(text);
  PostMessageW(GetDlgItem(box, IDYES), BM_CLICK, 0, 0);
  EXPECT_TRUE(window.WaitFor([&] { return !IsWindow(box); }));
}

TEST(Window, ADpiChangeLaysTheWindowOutAgain) {
  const FixtureTree tree;
  WindowDriver window(Quoted(tree.root()));
  ASSERT_TRUE(window.started());
  const UINT to = window.Dpi() * 3 / 2;
  auto s = [to](int value) { return Scaled(value, to); };
  const HWND grid = window.Control(kGrid);
  const int size_column = ListView_GetColumnWidth(grid, 2);
  RECT outer{};
  GetWindowRect(window.window(), &outer);
  // As Windows suggests it for a move to a monitor of one and a half times the dpi:
  // one and a half times the size (here in the screen's top left corner).
  window.ChangeDpi(to,
                   {0, 0, (outer.right - outer.left) * 3 / 2, (outer.bottom - outer.top) * 3 / 2});
  RECT client{};
  GetClientRect(window.window(), &client);
  const RECT name = window.Place(kNameEdit);
  EXPECT_EQ(name.left, s(16));
  EXPECT_EQ(name.top, s(64 + 32));
  EXPECT_EQ(name.bottom - name.top, s(23));
  EXPECT_EQ(name.right, client.right - s(16));
  const RECT exclude = window.Place(kExcludeEdit);
  EXPECT_EQ(exclude.left, s(256));
  EXPECT_EQ(exclude.right, client.right - s(16));
  const RECT button = window.Place(kSelectDirButton);
  EXPECT_EQ(button.top, s(1));
  EXPECT_EQ(button.bottom - button.top, s(62));
  EXPECT_GE(button.right - button.left, s(70));
  const RECT status = window.Place(kStatusBar);
  EXPECT_EQ(status.bottom - status.top, s(23));
  EXPECT_EQ(status.bottom, client.bottom);
  const RECT place = window.Place(kGrid);
  EXPECT_EQ(place.top, s(64 + 240));
  EXPECT_EQ(place.bottom, client.bottom - s(23) - s(16));
  // The grid's font was made anew for the dpi: its texts, and so the Size column, grew.
  EXPECT_GE(ListView_GetColumnWidth(grid, 2), size_column * 5 / 4);
  window.SaveScreenshot("window-x1.5.bmp");
}

TEST(Window, NeverSmallerThanItsControlsNeed) {
  const FixtureTree tree;
  WindowDriver window(Quoted(tree.root()));
  ASSERT_TRUE(window.started());
  SetWindowPos(window.window(), nullptr, 0, 0, 50, 50, SWP_NOMOVE | SWP_NOZORDER);
  RECT client{};
  GetClientRect(window.window(), &client);
  // Every fixed control is whole, and "Find!" stands clear of "About".
  for (const int id : {kUnicodeBox, kSubdirsBox, kMaxSizeEdit, kExcludeLabel}) {
    EXPECT_LE(window.Place(id).right, client.right) << id;
  }
  EXPECT_GE(window.Place(kFindButton).left, window.Place(kAboutButton).right);
  EXPECT_GT(window.Place(kExcludeEdit).right, window.Place(kExcludeEdit).left);
  const RECT grid = window.Place(kGrid);
  EXPECT_GT(grid.bottom - grid.top, 0);
  EXPECT_LE(window.Place(kStatusBar).top, client.bottom);
}

}  // namespace
}  // namespace krevona::winapp
