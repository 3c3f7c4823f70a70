// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 Krevona File Finder developers
// The application's general error box: every handler that ends with an error lands here.
//
// The main window's handlers are the form logic's, which shows the box through the
// window (form/error_text.h); the window's own handlers run through RunHandler, which
// turns an escaping exception into the box, and the application object catches whatever
// still slips through event delivery. Tests replace the box with SetErrorBoxHandler to
// read its text without a modal loop.
#pragma once

#include <QString>
#include <exception>
#include <functional>

#include "base/status.h"
#include "form/error_text.h"
#include "form/main_view.h"

namespace krevona::app {

using form::ErrorChoice;
using form::kAppTitle;

// The message with a "." added when missing, an empty line and the two button hints.
QString ErrorBoxText(const QString& message);

using ErrorBoxHandler = std::function<ErrorChoice(const QString& title, const QString& text)>;

// Replaces how the box is shown (tests); an empty handler restores the message box.
// Returns the handler that was installed before.
ErrorBoxHandler SetErrorBoxHandler(ErrorBoxHandler handler);

// Shows the box with this title and text (through the installed handler, if any) and
// returns the answer.
ErrorChoice AskErrorBox(const QString& title, const QString& text);

// Abort in the error box: ends the program at once, exit status 3.
[[noreturn]] void EndProgram();

// Shows the box for the message. OK returns; Abort ends the program at once.
void ShowErrorBox(const QString& message);

// A failure ends the running handler (or the window's construction) with its message,
// which RunHandler then shows in the box; success does nothing.
void ThrowIfFailed(const Status& status);

// "krevona-file-finder: <message>" on standard error, for a failure the user is shown
// in other words (a fixed text, or a box before any window exists).
void LogFailure(const Status& status);

// The message an exception carries, decoded for display.
QString ErrorMessage(const std::exception& e);

// Runs one event handler; an error that ends it goes to the box and the window goes on.
template <class F>
void RunHandler(F&& handler) {
  try {
    handler();
  } catch (const std::exception& e) {
    ShowErrorBox(ErrorMessage(e));
  } catch (...) {
    ShowErrorBox(QStringLiteral("Unknown error"));
  }
}

}  // namespace krevona::app
