// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 Krevona File Finder developers
// krevona-file-finder.exe: start-up of the native Windows window program.
#include <windows.h>

#include <commctrl.h>
#include <ole2.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "base/command_line_words.h"
#include "platform/code_page.h"
#include "platform/locale_info.h"
#include "platform/win32/wide_text.h"
#include "winapp/dpi.h"
#include "winapp/error_box.h"
#include "winapp/main_window.h"

using namespace krevona;
using namespace krevona::winapp;

int WINAPI WinMain(HINSTANCE /*hInstance*/, HINSTANCE /*hPrevInstance*/, LPSTR /*lpCmdLine*/,
                   int nShowCmd) {
  EnablePerMonitorDpi();
  // The shell's services (clipboard files, Explorer, the folder dialog) want OLE on the
  // GUI thread.
  const HRESULT ole = OleInitialize(nullptr);
  INITCOMMONCONTROLSEX controls{sizeof controls,
                                ICC_LISTVIEW_CLASSES | ICC_BAR_CLASSES | ICC_STANDARD_CLASSES};
  InitCommonControlsEx(&controls);

  // The arguments by the window's own rule, in which a backslash never escapes.
  std::vector<std::string> args = SplitCommandLineNoEscape(win32::Utf8FromWide(GetCommandLineW()));
  if (!args.empty()) args.erase(args.begin());

  WindowServices services;
  services.separators = ReadUserSeparators();
  Result<std::unique_ptr<CodePage>> code_page = OpenCodePage(CodePageSetting(std::nullopt));
  if (!code_page.ok()) {
    // A setting of the environment, wrong before any window exists: say so and stop.
    MessageBoxW(nullptr, win32::WideFromUtf8(code_page.message()).c_str(), kAppTitle,
                MB_OK | MB_ICONERROR);
    return 2;
  }
  services.code_page = std::move(code_page).value();

  int exit_code = 0;
  {
    MainWindow window(std::move(services), std::move(args));
    if (!window.Create(nShowCmd)) return 1;
    MSG message;
    while (GetMessageW(&message, nullptr, 0, 0) > 0) window.Dispatch(message);
    exit_code = static_cast<int>(message.wParam);
  }
  if (SUCCEEDED(ole)) OleUninitialize();
  return exit_code;
}
