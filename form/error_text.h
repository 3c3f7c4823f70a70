// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 Krevona File Finder developers
// The texts of the program's general error box, and the guard that puts an error that
// ends an event handler into it.
//
// An error that ends a handler (a run, a save, a copy) does not end the program: the
// handler stops where it was, whatever it did before stays, and the box shows the
// error's message. OK goes back to the window; Abort ends the program at once.
#pragma once

#include <exception>
#include <string>
#include <string_view>

#include "base/status.h"
#include "form/main_view.h"

namespace krevona::form {

// The program's name: the title of its windows and of its message boxes.
inline constexpr char kAppTitle[] = "Krevona File Finder";

// The message with a "." added when it does not end in one, an empty line and the two
// button hints.
std::string ErrorBoxText(std::string_view message);

// Shows the error box for the message; on Abort the program ends.
void ReportError(MessageView& view, std::string_view message);

// Runs one event handler; an error that ends it goes to the box and the window goes on.
template <class F>
void RunGuarded(MessageView& view, F&& handler) {
  try {
    handler();
  } catch (const std::exception& e) {
    ReportError(view, e.what());
  } catch (...) {
    ReportError(view, "Unknown error");
  }
}

// A failure ends the running handler with its message (the guard shows it); success
// does nothing.
void ThrowIfFailed(const Status& status);

}  // namespace krevona::form
