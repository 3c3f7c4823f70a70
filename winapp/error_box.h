// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 Krevona File Finder developers
// The window's general error box: what an error that ends a handler shows.
#pragma once

#include <windows.h>

#include <exception>
#include <string>
#include <string_view>

namespace krevona::winapp {

inline constexpr const wchar_t* kAppTitle = L"Krevona File Finder";

// The message with a "." added when it has none, an empty line and the two choices.
std::string ErrorBoxText(std::string_view message);

// Shows the error box over `owner` with the buttons OK (back to the window) and Abort,
// which ends the program at once (exit code 3): nothing more may run on state that the
// error may have left broken.
void ShowErrorBox(HWND owner, std::string_view message);

// Runs a handler; an exception that leaves it is shown in the error box.
template <typename Handler>
void RunHandler(HWND owner, Handler&& handler) {
  try {
    handler();
  } catch (const std::exception& e) {
    ShowErrorBox(owner, e.what());
  }
}

}  // namespace krevona::winapp
