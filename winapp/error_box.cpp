// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 Krevona File Finder developers
#include "winapp/error_box.h"

#include <commctrl.h>

#include <cstdio>
#include <cstdlib>

#include "platform/win32/wide_text.h"

namespace krevona::winapp {

std::string ErrorBoxText(std::string_view message) {
  std::string text(message);
  if (text.empty() || text.back() != '.') text += '.';
  text +=
      "\n\nPress OK to ignore and risk data corruption.\n"
      "Press Abort to kill the program.";
  return text;
}

void ShowErrorBox(HWND owner, std::string_view message) {
  const std::wstring text = win32::WideFromUtf8(ErrorBoxText(message));
  // A task dialog names its buttons freely (a message box has no OK-and-Abort pair);
  // it comes with the version 6 controls the manifest asks for.
  using TaskDialogFn = HRESULT(WINAPI*)(const TASKDIALOGCONFIG*, int*, int*, BOOL*);
  static const auto task_dialog = reinterpret_cast<TaskDialogFn>(reinterpret_cast<void*>(
      GetProcAddress(GetModuleHandleW(L"comctl32.dll"), "TaskDialogIndirect")));
  int choice = IDOK;
  if (task_dialog) {
    const TASKDIALOG_BUTTON buttons[] = {{IDOK, L"OK"}, {IDABORT, L"Abort"}};
    TASKDIALOGCONFIG config{};
    config.cbSize = sizeof config;
    config.hwndParent = owner;
    config.dwFlags = TDF_ALLOW_DIALOG_CANCELLATION | TDF_SIZE_TO_CONTENT;
    config.pszWindowTitle = kAppTitle;
    config.pszMainIcon = TD_ERROR_ICON;
    config.pszContent = text.c_str();
    config.cButtons = 2;
    config.pButtons = buttons;
    config.nDefaultButton = IDOK;
    if (FAILED(task_dialog(&config, &choice, nullptr, nullptr))) choice = IDOK;
  } else {
    choice = MessageBoxW(owner, text.c_str(), kAppTitle, MB_OKCANCEL | MB_ICONERROR) == IDCANCEL
                 ? IDABORT
                 : IDOK;
  }
  if (choice == IDABORT) {
    std::fflush(nullptr);
    std::_Exit(3);
  }
}

}  // namespace krevona::winapp
