// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 Krevona File Finder developers
#include "winapp/dpi.h"

#include "platform/win32/integer_cast.h"

namespace krevona::winapp {

namespace {

// A function of a system DLL, or null where this Windows has none.
template <typename Function>
Function Lookup(const wchar_t* dll, const char* name) {
  HMODULE module = GetModuleHandleW(dll);
  // The search is kept to the system directory, so a DLL of the same name beside the program is
  // not picked up. The module is not freed, because the pointers taken from it are kept for the
  // life of the process.
  if (!module) module = LoadLibraryExW(dll, nullptr, LOAD_LIBRARY_SEARCH_SYSTEM32);
  if (!module) return nullptr;
  return reinterpret_cast<Function>(reinterpret_cast<void*>(GetProcAddress(module, name)));
}

// Entry points that may be missing on this Windows: a member is null then, so callers test it
// before the call. The cast in Lookup checks nothing, so each signature here must match the
// system's own.
struct DpiCalls {
  using GetDpiForWindowFn = UINT(WINAPI*)(HWND);
  using GetDpiForMonitorFn = HRESULT(WINAPI*)(HMONITOR, int, UINT*, UINT*);
  using AdjustForDpiFn = BOOL(WINAPI*)(RECT*, DWORD, BOOL, DWORD, UINT);
  using MetricForDpiFn = int(WINAPI*)(int, UINT);
  using ParametersForDpiFn = BOOL(WINAPI*)(UINT, UINT, void*, UINT, UINT);
  using SetContextFn = BOOL(WINAPI*)(HANDLE);

  GetDpiForWindowFn get_dpi_for_window =
      Lookup<GetDpiForWindowFn>(L"user32.dll", "GetDpiForWindow");
  GetDpiForMonitorFn get_dpi_for_monitor =
      Lookup<GetDpiForMonitorFn>(L"shcore.dll", "GetDpiForMonitor");
  AdjustForDpiFn adjust_for_dpi = Lookup<AdjustForDpiFn>(L"user32.dll", "AdjustWindowRectExForDpi");
  MetricForDpiFn metric_for_dpi = Lookup<MetricForDpiFn>(L"user32.dll", "GetSystemMetricsForDpi");
  ParametersForDpiFn parameters_for_dpi =
      Lookup<ParametersForDpiFn>(L"user32.dll", "SystemParametersInfoForDpi");
  SetContextFn set_context = Lookup<SetContextFn>(L"user32.dll", "SetProcessDpiAwarenessContext");
};

// The lookups run once, on the first call, and every later call gets the same table.
const DpiCalls& Calls() {
  static const DpiCalls calls;
  return calls;
}

// Falls back to 96 when the screen reports no positive value, so callers can divide by the result.
UINT SystemDpi() {
  HDC screen = GetDC(nullptr);
  const int dpi = GetDeviceCaps(screen, LOGPIXELSY);
  ReleaseDC(nullptr, screen);
  return dpi > 0 ? static_cast<UINT>(dpi) : kDesignDpi;
}

}  // namespace

void EnablePerMonitorDpi() {
  // DPI_AWARENESS_CONTEXT_PER_MONITOR_AWARE_V2; refused (and harmless) when the
  // manifest has set the awareness already.
  if (Calls().set_context) Calls().set_context(win32::FromInteger<HANDLE>(INT_PTR{-4}));
}

// A zero from the system, its answer for an invalid window, also ends at the system's dpi.
UINT WindowDpi(HWND window) {
  if (Calls().get_dpi_for_window) {
    if (const UINT dpi = Calls().get_dpi_for_window(window)) return dpi;
  }
  return SystemDpi();
}

UINT PointDpi(POINT point) {
  if (Calls().get_dpi_for_monitor) {
    UINT x = 0;
    UINT y = 0;
    // A point off every screen still gets a monitor, the nearest one.
    HMONITOR monitor = MonitorFromPoint(point, MONITOR_DEFAULTTONEAREST);
    // MDT_EFFECTIVE_DPI
    if (SUCCEEDED(Calls().get_dpi_for_monitor(monitor, 0, &x, &y)) && y > 0) return y;
  }
  return SystemDpi();
}

// The client area is laid at 0,0 and grown outwards by the frame. With borders of 8 and a caption
// of 31, 800 x 600 becomes -8,-31 to 808,608, so the size is 816 x 639. FALSE means that no menu
// bar is counted.
SIZE OuterSize(SIZE client, DWORD style, DWORD ex_style, UINT dpi) {
  RECT rect{0, 0, client.cx, client.cy};
  if (!Calls().adjust_for_dpi || !Calls().adjust_for_dpi(&rect, style, FALSE, ex_style, dpi)) {
    AdjustWindowRectEx(&rect, style, FALSE, ex_style);
  }
  return {rect.right - rect.left, rect.bottom - rect.top};
}

int SystemMetric(int index, UINT dpi) {
  if (Calls().metric_for_dpi) return Calls().metric_for_dpi(index, dpi);
  // The plain metric is at the system's dpi, so it is scaled from there and not from 96: 17 at 96
  // becomes 26 at 144 (25.5 rounded up).
  return MulDiv(GetSystemMetrics(index), static_cast<int>(dpi), static_cast<int>(SystemDpi()));
}

HFONT CreateMessageFont(UINT dpi) {
  NONCLIENTMETRICSW metrics{};
  metrics.cbSize = sizeof metrics;
  if (Calls().parameters_for_dpi &&
      Calls().parameters_for_dpi(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0, dpi)) {
    return CreateFontIndirectW(&metrics.lfMessageFont);
  }
  if (!SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0)) {
    // A stock font may be passed to DeleteObject without harm, so the caller's duty to delete
    // holds here too. It is not scaled to the dpi.
    return static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT));
  }
  // The system's metrics are at the system's dpi.
  LOGFONTW font = metrics.lfMessageFont;
  // A negative height (character height without leading) keeps its sign: -12 at 96 becomes -18 at
  // 144.
  font.lfHeight = MulDiv(font.lfHeight, static_cast<int>(dpi), static_cast<int>(SystemDpi()));
  return CreateFontIndirectW(&font);
}

}  // namespace krevona::winapp
