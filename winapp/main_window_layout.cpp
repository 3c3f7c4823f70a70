// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 Krevona File Finder developers
// The main window's layout at its monitor's dpi: the toolbar's buttons, the search
// form's places, the grid and the long fields following the window's size, the grid's
// columns, and the smallest size at which every control is whole and apart.
#include <windows.h>

#include <commctrl.h>

#include <algorithm>
#include <string>

#include "platform/win32/integer_cast.h"
#include "platform/win32/wide_text.h"
#include "platform/win32_desktop/shell_services.h"
#include "results/value_format.h"
#include "search/run_control.h"
#include "winapp/control_ids.h"
#include "winapp/dpi.h"
#include "winapp/main_window.h"

namespace krevona::winapp {

namespace design = form::design;

namespace {

// The text of a window as it shows it.
std::wstring WindowText(HWND window) {
  std::wstring text(static_cast<std::size_t>(GetWindowTextLengthW(window)) + 1, L'\0');
  text.resize(
      static_cast<std::size_t>(GetWindowTextW(window, text.data(), static_cast<int>(text.size()))));
  return text;
}

// The size of a text in a font.
SIZE TextSize(HWND window, HFONT font, const std::wstring& text) {
  HDC dc = GetDC(window);
  HGDIOBJ old = SelectObject(dc, font);
  SIZE size{};
  GetTextExtentPoint32W(dc, text.c_str(), static_cast<int>(text.size()), &size);
  TEXTMETRICW metrics{};
  GetTextMetricsW(dc, &metrics);
  size.cy = metrics.tmHeight;
  SelectObject(dc, old);
  ReleaseDC(window, dc);
  return size;
}

struct PlacedControl {
  int id;
  design::Place place;
};

// Labels and check boxes: their place, sized to their text where it is wider.
constexpr PlacedControl kLabels[] = {
    {kNameLabel, design::kNameLabel.place},         {kContentLabel, design::kContentLabel.place},
    {kPathLabel, design::kPathLabel.place},         {kSizeLabel, design::kSizeLabel.place},
    {kSizeDashLabel, design::kSizeDashLabel.place}, {kExcludeLabel, design::kExcludeLabel.place},
};
constexpr PlacedControl kCheckBoxes[] = {
    {kIgnoreCaseBox, design::kIgnoreCaseBox.place},
    {kHexBox, design::kHexBox.place},
    {kUnicodeBox, design::kUnicodeBox.place},
    {kSubdirsBox, design::kSubdirsBox.place},
};
// Fields of a fixed width, and those that follow the window's width.
constexpr PlacedControl kFixedEdits[] = {
    {kMinSizeEdit, design::kMinSizeEdit.place},
    {kMaxSizeEdit, design::kMaxSizeEdit.place},
};

}  // namespace

int MainWindow::S(int value) const { return Scale(value, dpi_); }

void MainWindow::ApplyDpi() {
  HFONT old = font_;
  font_ = CreateMessageFont(dpi_);
  EnumChildWindows(
      hwnd_,
      [](HWND child, LPARAM font) {
        SendMessageW(child, WM_SETFONT, static_cast<WPARAM>(font), FALSE);
        return TRUE;
      },
      reinterpret_cast<LPARAM>(font_));
  if (old) DeleteObject(old);
  for (auto& button : buttons_) button->SetDpi(dpi_);
  // The status bar's parts: the time panel, then the count to the right edge.
  const int parts[] = {S(design::kTimePanelWidth), -1};
  SendMessageW(status_bar_, SB_SETPARTS, 2, reinterpret_cast<LPARAM>(parts));
  // The file-type icons: the system's list nearest to 16 pixels at this dpi.
  grid_.SetImageList(win32::SystemImageList(S(16)));
  InvalidateRect(hwnd_, nullptr, TRUE);
}

int MainWindow::ButtonWidth() const {
  // All buttons have one width, so every caption has the same room; a caption wider
  // than the design width in this font widens them all.
  int width = S(design::kButtonWidth);
  HDC dc = GetDC(hwnd_);
  HGDIOBJ old = SelectObject(dc, font_);
  for (const auto& button : buttons_) width = std::max(width, button->CaptionWidth(dc));
  SelectObject(dc, old);
  ReleaseDC(hwnd_, dc);
  return width;
}

void MainWindow::Layout() {
  if (!status_bar_) return;
  RECT client{};
  GetClientRect(hwnd_, &client);
  const int width = client.right;
  const int height = client.bottom;
  MoveWindow(status_bar_, 0, height - S(design::kStatusHeight), width, S(design::kStatusHeight),
             TRUE);
  ArrangeToolbar(width);
  PlaceSearchForm(width, height);
  InvalidateRect(hwnd_, nullptr, TRUE);
}

void MainWindow::ArrangeToolbar(int client_width) {
  // The five left buttons side by side from the left edge; "Find!" or "Stop", whichever
  // is on show, at the right edge.
  const int width = ButtonWidth();
  const int top = S(design::kBevel);
  int left = S(design::kBevel);
  for (std::size_t i = 0; i < std::size_t{design::kLeftToolButtons}; ++i) {
    MoveWindow(buttons_[i]->hwnd(), left, top, width, S(design::kButtonHeight), TRUE);
    left += width;
  }
  int right = client_width - S(design::kBevel);
  for (const FlatButton* button : {&Button(design::kStopButton), &Button(design::kFindButton)}) {
    if (!button->Shown()) continue;
    right -= width;
    MoveWindow(button->hwnd(), right, top, width, S(design::kButtonHeight), TRUE);
  }
}

void MainWindow::PlaceSearchForm(int client_width, int client_height) {
  const int panel_top = S(design::kToolbarHeight);
  const int panel_height =
      std::max(0, client_height - S(design::kToolbarHeight) - S(design::kStatusHeight));
  auto place = [&](int id, int left, int top, int width, int height) {
    MoveWindow(Child(id), S(left), panel_top + S(top), width, height, TRUE);
  };
  for (const auto& [id, at] : kLabels) {
    const SIZE text = TextSize(hwnd_, font_, WindowText(Child(id)));
    place(id, at.left, at.top, text.cx, text.cy);
  }
  // A check box is as wide as its design says, or as its box and caption need in this
  // font when that is more (it never shrinks).
  const int box = SystemMetric(SM_CXMENUCHECK, dpi_) + S(6);
  for (const auto& [id, at] : kCheckBoxes) {
    const SIZE text = TextSize(hwnd_, font_, WindowText(Child(id)));
    place(id, at.left, at.top, std::max<int>(S(at.width), box + text.cx), S(at.height));
  }
  for (const auto& [id, at] : kFixedEdits) place(id, at.left, at.top, S(at.width), S(at.height));

  // The grid fills the panel below the fields with the margin of its left edge; the
  // long fields end where it ends.
  const int margin = S(design::kGrid.place.left);
  const int grid_width = client_width - 2 * margin;
  const int grid_height = panel_height - S(design::kGrid.place.top) - margin;
  MoveWindow(grid_.hwnd(), margin, panel_top + S(design::kGrid.place.top), grid_width,
             std::max(0, grid_height), TRUE);
  for (const auto& [id, at] : {PlacedControl{kNameEdit, design::kNameEdit.place},
                               PlacedControl{kContentEdit, design::kContentEdit.place},
                               PlacedControl{kPathEdit, design::kPathEdit.place}}) {
    MoveWindow(Child(id), margin, panel_top + S(at.top), grid_width, S(at.height), TRUE);
  }
  const int exclude_left = S(design::kExcludeEdit.place.left);
  MoveWindow(Child(kExcludeEdit), exclude_left, panel_top + S(design::kExcludeEdit.place.top),
             margin + grid_width - exclude_left, S(design::kExcludeEdit.place.height), TRUE);
  LayoutColumns();
}

int MainWindow::TextWidthPlus10(HFONT font, const std::wstring& text) const {
  return TextSize(hwnd_, font, text).cx + S(10);
}

void MainWindow::LayoutColumns() {
  auto* font = win32::FromInteger<HFONT>(SendMessageW(grid_.hwnd(), WM_GETFONT, 0, 0));
  if (!font) font = font_;
  // The widest texts the size format gives are "1024.00" and a unit, one short of the
  // next unit; which unit is widest depends on the font.
  int size_width = 0;
  for (const int64_t size : {(int64_t{1} << 20) - 1, (int64_t{1} << 30) - 1, (int64_t{1} << 40) - 1,
                             (int64_t{1} << 50) - 1}) {
    const std::wstring text = win32::WideFromUtf8(FormatSize(size, separators_.decimal));
    size_width = std::max(size_width, TextWidthPlus10(font, text));
  }
  const int date_width = TextWidthPlus10(font, L"2222-22-22 22:22:22");
  RECT grid{};
  GetWindowRect(grid_.hwnd(), &grid);
  // The grid's outer width, borders and scroll bar included; a width below zero gives
  // the default width, zero hides the column.
  const int rest = (grid.right - grid.left) - size_width - date_width;
  int name_width = rest / 2 - S(10);
  if (name_width < 0) name_width = S(design::kDefaultColumnWidth);
  grid_.SetColumnWidths({name_width, name_width, size_width, date_width});
}

SIZE MainWindow::MinimumClientSize() const {
  // Toolbar: five buttons on the left and the one on show at the right, apart.
  int width = 6 * ButtonWidth() + 2 * S(design::kBevel);
  // Search form: the controls with fixed places stay whole; the fields that follow the
  // window's width keep some width.
  for (const int id :
       {kIgnoreCaseBox, kHexBox, kUnicodeBox, kSubdirsBox, kMinSizeEdit, kMaxSizeEdit, kNameLabel,
        kContentLabel, kPathLabel, kSizeLabel, kSizeDashLabel, kExcludeLabel}) {
    RECT rect{};
    GetWindowRect(Child(id), &rect);
    MapWindowPoints(nullptr, hwnd_, reinterpret_cast<POINT*>(&rect), 2);
    width = std::max(width, static_cast<int>(rect.right) + S(design::kEdgeGap));
  }
  width = std::max(width, S(design::kExcludeEdit.place.left) + S(design::kMinExcludeWidth) +
                              S(design::kGrid.place.left));
  // Status bar: the time panel and the count's longest likely text, apart, and the grip.
  const std::wstring count = win32::WideFromUtf8(FoundText(12345));
  width = std::max<int>(width, S(design::kTimePanelWidth) + TextSize(hwnd_, font_, count).cx +
                                   SystemMetric(SM_CXVSCROLL, dpi_) + S(8));

  // The grid: its header and a few rows.
  RECT header{};
  GetWindowRect(ListView_GetHeader(grid_.hwnd()), &header);
  RECT row{};
  ListView_GetItemRect(grid_.hwnd(), 0, &row, LVIR_BOUNDS);
  const int row_height = std::max<int>(row.bottom - row.top, S(16));
  const int grid_height = (header.bottom - header.top) + design::kMinGridRows * row_height +
                          2 * SystemMetric(SM_CYEDGE, dpi_) + SystemMetric(SM_CYHSCROLL, dpi_);
  const int height = S(design::kToolbarHeight) + S(design::kGrid.place.top) + grid_height +
                     S(design::kGrid.place.left) + S(design::kStatusHeight);
  return {width, height};
}

}  // namespace krevona::winapp
