// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 Krevona File Finder developers
#include "winapp/result_grid.h"

#include <windowsx.h>

#include <algorithm>
#include <string>

#include "form/main_form_design.h"
#include "platform/win32/integer_cast.h"
#include "platform/win32/wide_text.h"
#include "results/row_actions.h"

namespace krevona::winapp {

// Must run before the methods that work on hwnd_. The parent receives the control's WM_NOTIFY and
// has to pass it to OnNotify, or the cells get no text.
void ResultGrid::Create(HWND parent, int id) {
  // LVS_SHAREIMAGELISTS: the image list is the system's, never to be destroyed here.
  hwnd_ = CreateWindowExW(WS_EX_CLIENTEDGE, WC_LISTVIEWW, L"Results",
                          WS_CHILD | WS_VISIBLE | WS_TABSTOP | LVS_REPORT | LVS_OWNERDATA |
                              LVS_SHOWSELALWAYS | LVS_SHAREIMAGELISTS,
                          0, 0, 0, 0, parent, win32::ControlIdHandle(id), GetModuleHandleW(nullptr),
                          nullptr);
  ListView_SetExtendedListViewStyle(
      hwnd_, LVS_EX_FULLROWSELECT | LVS_EX_GRIDLINES | LVS_EX_DOUBLEBUFFER | LVS_EX_LABELTIP);
  for (int column = 0; column < kColumnCount; ++column) {
    std::wstring header = win32::WideFromUtf8(form::GridRows::HeaderText(column));
    LVCOLUMNW info{};
    info.mask = LVCF_TEXT | LVCF_WIDTH | LVCF_FMT | LVCF_SUBITEM;
    info.fmt = LVCFMT_LEFT;
    // An unscaled width to start with; SetColumnWidths replaces it.
    info.cx = form::design::kDefaultColumnWidth;
    info.pszText = header.data();
    info.iSubItem = column;
    ListView_InsertColumn(hwnd_, column, &info);
  }
  SetCount(rows_.RowCount());
}

void ResultGrid::SetCount(int rows) {
  // Only rows in view are painted again.
  ListView_SetItemCountEx(hwnd_, rows, LVSICF_NOINVALIDATEALL | LVSICF_NOSCROLL);
}

// The control keeps selection and focus by row number, so they are cleared first; otherwise they
// would fall on whatever files now have those numbers. SetCount can leave rows in view as they
// were painted, hence the full repaint.
void ResultGrid::RowsReset() {
  ListView_SetItemState(hwnd_, -1, 0, LVIS_SELECTED | LVIS_FOCUSED);
  SetCount(rows_.RowCount());
  InvalidateRect(hwnd_, nullptr, FALSE);
}

// The count stays the same, so the control has to be told to ask for row 0 again.
void ResultGrid::BlankRowFilled() { ListView_RedrawItems(hwnd_, 0, 0); }

// The new total is read from rows_, so the arguments are not needed; the scroll position stays.
void ResultGrid::RowsAppended(int /*first*/, int /*count*/) { SetCount(rows_.RowCount()); }

void ResultGrid::RowsReordered() { InvalidateRect(hwnd_, nullptr, FALSE); }

// Expects the row to be gone from rows_ already, as the new count is read there. The focused row
// ends as the only selected one: with focus on 5 and row 3 removed it becomes 4; when the last of
// four rows is focused and removed, min(3, 2) gives 2.
void ResultGrid::RowRemoved(int row) {
  // The rows below move up; so do their selection and focus.
  const int count = rows_.RowCount();
  // Read before the next call clears it.
  const int focused = ListView_GetNextItem(hwnd_, -1, LVNI_FOCUSED);
  ListView_SetItemState(hwnd_, -1, 0, LVIS_SELECTED | LVIS_FOCUSED);
  SetCount(count);
  if (focused >= 0 && count > 0)
    SetCurrentRow(std::min(focused > row ? focused - 1 : focused, count - 1));
  InvalidateRect(hwnd_, nullptr, FALSE);
}

void ResultGrid::SetColumnWidths(const std::array<int, kColumnCount>& widths) {
  for (int column = 0; column < kColumnCount; ++column) {
    ListView_SetColumnWidth(hwnd_, column, widths[static_cast<std::size_t>(column)]);
  }
}

void ResultGrid::SetImageList(HIMAGELIST list) { ListView_SetImageList(hwnd_, list, LVSIL_SMALL); }

form::RowRange ResultGrid::SelectedRows() const {
  const int top = ListView_GetNextItem(hwnd_, -1, LVNI_SELECTED);
  if (top < 0) return {kNoRow, kNoRow};
  int bottom = top;
  // Steps through the selected rows to the last one; gaps are not reported, so rows 2, 5 and 9
  // give {2, 9}.
  for (int row = top; row >= 0; row = ListView_GetNextItem(hwnd_, row, LVNI_SELECTED)) {
    bottom = row;
  }
  return {top, bottom};
}

int ResultGrid::CurrentRow() const {
  const int row = ListView_GetNextItem(hwnd_, -1, LVNI_FOCUSED);
  return row < 0 ? kNoRow : row;
}

// A negative row only clears the selection and focus.
void ResultGrid::SetCurrentRow(int row) {
  ListView_SetItemState(hwnd_, -1, 0, LVIS_SELECTED | LVIS_FOCUSED);
  if (row < 0) return;
  ListView_SetItemState(hwnd_, row, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
  // The mark is where a later Shift selection starts from; setting the item state does not move
  // it.
  ListView_SetSelectionMark(hwnd_, row);
  ListView_EnsureVisible(hwnd_, row, FALSE);
}

void ResultGrid::SelectAll() { ListView_SetItemState(hwnd_, -1, LVIS_SELECTED, LVIS_SELECTED); }

int ResultGrid::HitRowUnderPointer() const {
  // The pointer as it is now, as the grid's own double click reads it.
  LVHITTESTINFO hit{};
  GetCursorPos(&hit.pt);
  ScreenToClient(hwnd_, &hit.pt);
  const int item = ListView_HitTest(hwnd_, &hit);
  if (item >= 0) return item;
  RECT client{};
  GetClientRect(hwnd_, &client);
  return (hit.flags & LVHT_NOWHERE) && PtInRect(&client, hit.pt) ? kBelowLastRow : kNoRow;
}

POINT ResultGrid::MenuPointForKeyboard() const {
  POINT point{0, 0};
  const int top = ListView_GetNextItem(hwnd_, -1, LVNI_SELECTED);
  RECT row{};
  if (top >= 0 && ListView_GetItemRect(hwnd_, top, &row, LVIR_LABEL)) {
    point = {row.left, row.bottom};
  }
  ClientToScreen(hwnd_, &point);
  return point;
}

// The mask tells which parts the control asks for. Text goes into the control's own buffer, cut to
// leave room for the terminator: a cchTextMax of 260 takes 259 characters. A row without a file
// gets empty text and no icon, and only column 0 has icons.
void ResultGrid::FillCell(NMLVDISPINFOW& info) {
  LVITEMW& item = info.item;
  const bool holds_file = rows_.ShowsFile(item.iItem);
  if (item.mask & LVIF_TEXT && item.pszText && item.cchTextMax > 0) {
    std::wstring text;
    if (holds_file) text = win32::WideFromUtf8(rows_.CellText(item.iItem, item.iSubItem));
    const std::size_t length = std::min(text.size(), static_cast<std::size_t>(item.cchTextMax - 1));
    text.copy(item.pszText, length);
    item.pszText[length] = L'\0';
  }
  if (item.mask & LVIF_IMAGE) {
    item.iImage = holds_file && item.iSubItem == 0
                      ? icons_.Index(rows_.table().Row(item.iItem).name)
                      : I_IMAGENONE;
  }
}

void ResultGrid::NoteMessage(const MSG& message) {
  if (message.hwnd != hwnd_) return;
  // The second press of a double click opens the file; it starts no drag.
  if (message.message == WM_LBUTTONDBLCLK) pressed_selected_row_ = kNoRow;
  if (message.message != WM_LBUTTONDOWN) return;
  // Forgotten on every left press, so one with Ctrl or Shift, on an unselected row or on no row
  // leaves kNoRow.
  pressed_selected_row_ = kNoRow;
  if (message.wParam & (MK_CONTROL | MK_SHIFT)) return;
  LVHITTESTINFO hit{};
  hit.pt = {GET_X_LPARAM(message.lParam), GET_Y_LPARAM(message.lParam)};
  const int row = ListView_HitTest(hwnd_, &hit);
  if (row >= 0 && rows_.ShowsFile(row) &&
      ListView_GetItemState(hwnd_, row, LVIS_SELECTED) & LVIS_SELECTED) {
    pressed_selected_row_ = row;
  }
}

// The state is asked again because RowsReset or RowRemoved may have cleared the selection since
// the press.
bool ResultGrid::DragsSelection() const {
  return pressed_selected_row_ != kNoRow &&
         (ListView_GetItemState(hwnd_, pressed_selected_row_, LVIS_SELECTED) & LVIS_SELECTED);
}

// Looks only at the code, not at the sender, so the caller must pass only this grid's
// notifications.
bool ResultGrid::OnNotify(const NMHDR& header, LRESULT& result) {
  result = 0;
  switch (header.code) {
    case LVN_GETDISPINFOW:
      // The answer is written into the sender's structure, which begins with this header, so the
      // const has to go.
      FillCell(*reinterpret_cast<NMLVDISPINFOW*>(const_cast<NMHDR*>(&header)));
      return true;
    case LVN_ODCACHEHINT: {
      // Rows about to be painted: their icons are looked up now, once per extension.
      const auto& hint = reinterpret_cast<const NMLVCACHEHINT&>(header);
      // iTo is included. The loop ends at the first row without a file, so Row is not asked for a
      // blank one.
      for (int row = std::max(hint.iFrom, 0); row <= hint.iTo && rows_.ShowsFile(row); ++row) {
        icons_.Index(rows_.table().Row(row).name);
      }
      return true;
    }
    default: return false;
  }
}

}  // namespace krevona::winapp
