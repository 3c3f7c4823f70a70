// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 Krevona File Finder developers
// Dots per inch, per monitor. The window is designed at 96 dpi and every size is scaled
// to the dpi of the monitor it is on; when it moves to a monitor of another dpi, Windows
// sends WM_DPICHANGED and the window lays itself out again at the new one.
//
// The calls that take a dpi came with Windows 10; they are looked up at run time, and on
// older systems the system's one dpi stands in.
#pragma once

#include <windows.h>

namespace krevona::winapp {

inline constexpr UINT kDesignDpi = 96;

// value, given at 96 dpi, at `dpi` (rounded to the nearest pixel).
inline int Scale(int value, UINT dpi) {
  return MulDiv(value, static_cast<int>(dpi), static_cast<int>(kDesignDpi));
}

// Makes the process aware of each monitor's dpi (per-monitor v2) where the manifest has
// not done so already.
void EnablePerMonitorDpi();

// The dpi of the window's monitor, or the system's.
UINT WindowDpi(HWND window);
// The dpi of the monitor nearest to the point.
UINT PointDpi(POINT point);

// The outer size of a window with this client size, style and dpi.
SIZE OuterSize(SIZE client, DWORD style, DWORD ex_style, UINT dpi);

// A system metric (GetSystemMetrics) at the dpi.
int SystemMetric(int index, UINT dpi);

// The system's message font (the one dialogs use) at the dpi; the caller deletes it.
HFONT CreateMessageFont(UINT dpi);

}  // namespace krevona::winapp
