// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 Krevona File Finder developers
#include "winapp/result_grid.h"

#include <algorithm>
#include <vector>

#include "platform/win32/integer_cast.h"
#include "platform/win32/wide_text.h"
#include "results/row_actions.h"

namespace krevona::winapp {

const wchar_t* ResultGrid::HeaderText(int column) {
  static constexpr const wchar_t* kTexts[kColumnCount] = {L"Name", L"Path", L"Size", L"Modif.date"};
  return kTexts[column];
}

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
    LVCOLUMNW info{};
    info.mask = LVCF_TEXT | LVCF_WIDTH | LVCF_FMT | LVCF_SUBITEM;
    info.fmt = LVCFMT_LEFT;
    info.cx = 64;
    info.pszText = const_cast<wchar_t*>(HeaderText(column));
    info.iSubItem = column;
    ListView_InsertColumn(hwnd_, column, &info);
  }
  Reset();
}

void ResultGrid::Reset() {
  table_.Reset();
  shown_rows_ = 0;
  blank_ = true;
  ListView_SetItemState(hwnd_, -1, 0, LVIS_SELECTED | LVIS_FOCUSED);
  ListView_SetItemCountEx(hwnd_, 1, 0);
  InvalidateRect(hwnd_, nullptr, FALSE);
}

void ResultGrid::ShowNewRows() {
  const int rows = table_.RowCount();
  if (rows <= shown_rows_) return;
  const bool was_blank = blank_;
  blank_ = false;
  shown_rows_ = rows;
  // Only rows in view are painted again; the first file fills the blank row.
  ListView_SetItemCountEx(hwnd_, rows, LVSICF_NOINVALIDATEALL | LVSICF_NOSCROLL);
  if (was_blank) ListView_RedrawItems(hwnd_, 0, 0);
}

void ResultGrid::SortByColumn(int column) {
  if (table_.RowCount() < 2) return;  // nothing can move
  ShowNewRows();
  const std::vector<int> order = table_.SortByColumn(column);
  if (order.empty()) return;
  InvalidateRect(hwnd_, nullptr, FALSE);
  const int focused = ListView_GetNextItem(hwnd_, -1, LVNI_FOCUSED);
  if (focused < 0 || focused >= static_cast<int>(order.size())) return;
  const auto moved = std::find(order.begin(), order.end(), focused);
  const int moved_to = static_cast<int>(moved - order.begin());
  if (moved_to == focused) return;
  // The focused file stays focused; the selection shrinks to its row.
  ListView_SetItemState(hwnd_, -1, 0, LVIS_SELECTED | LVIS_FOCUSED);
  ListView_SetItemState(hwnd_, moved_to, LVIS_SELECTED | LVIS_FOCUSED,
                        LVIS_SELECTED | LVIS_FOCUSED);
  ListView_SetSelectionMark(hwnd_, moved_to);
  ListView_EnsureVisible(hwnd_, moved_to, FALSE);
}

void ResultGrid::SetColumnWidths(const std::array<int, kColumnCount>& widths) {
  for (int column = 0; column < kColumnCount; ++column) {
    ListView_SetColumnWidth(hwnd_, column, widths[static_cast<std::size_t>(column)]);
  }
}

int ResultGrid::ColumnWidth(int column) const { return ListView_GetColumnWidth(hwnd_, column); }

void ResultGrid::SetImageList(HIMAGELIST list) { ListView_SetImageList(hwnd_, list, LVSIL_SMALL); }

int ResultGrid::TopSelectedRow() const {
  if (blank_) return kNoRow;
  const int top = ListView_GetNextItem(hwnd_, -1, LVNI_SELECTED);
  return ActionRow(table_, top < 0 ? kNoRow : top);
}

int ResultGrid::DoubleClickRow() const {
  if (blank_) return kNoRow;
  // The pointer as it is now, as the grid's own double click reads it.
  LVHITTESTINFO hit{};
  GetCursorPos(&hit.pt);
  ScreenToClient(hwnd_, &hit.pt);
  const int item = ListView_HitTest(hwnd_, &hit);
  int row = item;
  if (item < 0) {
    RECT client{};
    GetClientRect(hwnd_, &client);
    // Below the last row (and beside the columns): the last row; elsewhere nothing.
    row = (hit.flags & LVHT_NOWHERE) && PtInRect(&client, hit.pt) ? kBelowLastRow : kNoRow;
    if (row == kNoRow) return kNoRow;
  }
  return krevona::DoubleClickRow(table_, row);
}

void ResultGrid::FillCell(NMLVDISPINFOW& info) {
  LVITEMW& item = info.item;
  const bool holds_file = !blank_ && item.iItem >= 0 && item.iItem < table_.RowCount();
  if (item.mask & LVIF_TEXT && item.pszText && item.cchTextMax > 0) {
    std::wstring text;
    if (holds_file) text = win32::WideFromUtf8(table_.Text(item.iItem, item.iSubItem));
    const std::size_t length = std::min(text.size(), static_cast<std::size_t>(item.cchTextMax - 1));
    text.copy(item.pszText, length);
    item.pszText[length] = L'\0';
  }
  if (item.mask & LVIF_IMAGE) {
    item.iImage =
        holds_file && item.iSubItem == 0 ? icons_.Index(table_.Row(item.iItem).name) : I_IMAGENONE;
  }
}

bool ResultGrid::OnNotify(const NMHDR& header, LRESULT& result) {
  result = 0;
  switch (header.code) {
    case LVN_GETDISPINFOW:
      FillCell(*reinterpret_cast<NMLVDISPINFOW*>(const_cast<NMHDR*>(&header)));
      return true;
    case LVN_ODCACHEHINT: {
      // Rows about to be painted: their icons are looked up now, once per extension.
      const auto& hint = reinterpret_cast<const NMLVCACHEHINT&>(header);
      if (blank_) return true;
      const int last = std::min(hint.iTo, table_.RowCount() - 1);
      for (int row = std::max(hint.iFrom, 0); row <= last; ++row) {
        icons_.Index(table_.Row(row).name);
      }
      return true;
    }
    case LVN_COLUMNCLICK:
      if (on_header_click) {
        on_header_click(reinterpret_cast<const NMLISTVIEW&>(header).iSubItem);
      }
      return true;
    case NM_DBLCLK:
      if (on_double_click) on_double_click();
      return true;
    default: return false;
  }
}

}  // namespace krevona::winapp
