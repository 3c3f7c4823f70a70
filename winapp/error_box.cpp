// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 Krevona File Finder developers
#include "winapp/error_box.h"

#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/win32/integer_cast.h"
#include "platform/win32/wide_text.h"

namespace krevona::winapp {

namespace {

// The hook that names the box's buttons; one box at a time on the window's thread.
HHOOK box_hook = nullptr;

// A message box has no OK-and-Abort pair: the box is made with Yes and No, which leave
// Escape and the close box without an answer, and the two are renamed as it is shown.
LRESULT CALLBACK NameButtons(int code, WPARAM wp, LPARAM lp) {
  if (code == HCBT_ACTIVATE) {
    auto* box = win32::FromInteger<HWND>(wp);
    SetDlgItemTextW(box, IDYES, L"OK");
    SetDlgItemTextW(box, IDNO, L"Abort");
    UnhookWindowsHookEx(box_hook);
    box_hook = nullptr;
    return 0;
  }
  return CallNextHookEx(box_hook, code, wp, lp);
}

}  // namespace

form::ErrorChoice AskErrorBox(HWND owner, std::string_view title, std::string_view text) {
  box_hook = SetWindowsHookExW(WH_CBT, &NameButtons, nullptr, GetCurrentThreadId());
  const int answer = MessageBoxW(owner, win32::WideFromUtf8(text).c_str(),
                                 win32::WideFromUtf8(title).c_str(), MB_YESNO | MB_ICONERROR);
  if (box_hook) {
    UnhookWindowsHookEx(box_hook);
    box_hook = nullptr;
  }
  return answer == IDNO ? form::ErrorChoice::kAbort : form::ErrorChoice::kOk;
}

void ShowWarningBox(HWND owner, std::string_view title, std::string_view text) {
  MessageBoxW(owner, win32::WideFromUtf8(text).c_str(), win32::WideFromUtf8(title).c_str(),
              MB_OK | MB_ICONWARNING);
}

void EndProgram() {
  std::fflush(nullptr);
  std::_Exit(3);
}

}  // namespace krevona::winapp
