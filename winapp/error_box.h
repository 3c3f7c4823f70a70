// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 Krevona File Finder developers
// The window's message boxes: the general error box and the plain warning.
#pragma once

#include <windows.h>

#include <string_view>

#include "form/main_view.h"

namespace krevona::winapp {

inline constexpr const wchar_t* kAppTitle = L"Krevona File Finder";

// The general error box over `owner`: a message box with the buttons OK (back to the
// window) and Abort, and the answer. It has no Cancel, so Escape and the close box do
// not answer for the user.
form::ErrorChoice AskErrorBox(HWND owner, std::string_view title, std::string_view text);

// A warning with OK alone, over `owner`.
void ShowWarningBox(HWND owner, std::string_view title, std::string_view text);

// Ends the program at once (exit code 3): nothing more may run on state that an error
// may have left broken.
[[noreturn]] void EndProgram();

}  // namespace krevona::winapp
