// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 Krevona File Finder developers
#include "form/error_text.h"

#include <stdexcept>

namespace krevona::form {

// Carries a failure to the error box: ThrowIfFailed turns a failed status into an exception,
// RunGuarded catches it and passes its message to ReportError, which ends the program only when
// Abort is chosen.
std::string ErrorBoxText(std::string_view message) {
  std::string text(message);
  if (!text.ends_with('.')) text += '.';
  text +=
      "\n\nPress OK to ignore and risk data corruption.\n"
      "Press Abort to kill the program.";
  return text;
}

void ReportError(MessageView& view, std::string_view message) {
  if (view.ShowErrorBox(kAppTitle, ErrorBoxText(message)) == ErrorChoice::kAbort) view.EndProgram();
}

void ThrowIfFailed(const Status& status) {
  if (!status.ok()) throw std::runtime_error(status.message());
}

}  // namespace krevona::form
