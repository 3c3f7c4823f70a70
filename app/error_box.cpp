// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 Krevona File Finder developers
#include "app/error_box.h"

#include <QApplication>
#include <QMessageBox>
#include <cstdio>
#include <cstdlib>
#include <stdexcept>

namespace krevona::app {

namespace {

// Shows an error and ends the program if the answer is Abort. ShowErrorBox completes the text, and
// AskErrorBox passes it to the installed handler or, with none, to a modal message box.
// ThrowIfFailed brings Status failures onto this path, as RunHandler turns its exception into a
// ShowErrorBox call.
ErrorChoice ShowMessageBox(const QString& title, const QString& text) {
  QMessageBox box(QMessageBox::Critical, title, text, QMessageBox::Ok | QMessageBox::Abort,
                  QApplication::activeWindow());
  box.setObjectName(QStringLiteral("ErrorBox"));
  box.setDefaultButton(QMessageBox::Ok);
  return box.exec() == QMessageBox::Abort ? ErrorChoice::kAbort : ErrorChoice::kOk;
}

// A function-local static is built on first use, so the handler exists however early it is asked
// for.
ErrorBoxHandler& CurrentHandler() {
  static ErrorBoxHandler handler;
  return handler;
}

}  // namespace

QString ErrorBoxText(const QString& message) {
  return QString::fromStdString(form::ErrorBoxText(message.toStdString()));
}

ErrorBoxHandler SetErrorBoxHandler(ErrorBoxHandler handler) {
  ErrorBoxHandler previous = std::move(CurrentHandler());
  // A moved-from std::function has an unspecified state, so this assignment must follow the move
  // directly, even when the new handler is empty.
  CurrentHandler() = std::move(handler);
  return previous;
}

ErrorChoice AskErrorBox(const QString& title, const QString& text) {
  const ErrorBoxHandler& handler = CurrentHandler();
  return handler ? handler(title, text) : ShowMessageBox(title, text);
}

void EndProgram() {
  // Abort means "kill": no further handler, event or destructor may run on state that
  // the error may have left broken.
  std::fflush(nullptr);
  // _Exit need not write out buffered output, hence the fflush of all streams before it.
  std::_Exit(3);
}

void ShowErrorBox(const QString& message) {
  if (AskErrorBox(QString::fromUtf8(kAppTitle), ErrorBoxText(message)) == ErrorChoice::kAbort)
    EndProgram();
}

void ThrowIfFailed(const Status& status) {
  if (!status.ok()) throw std::runtime_error(status.message());
}

void LogFailure(const Status& status) {
  std::fprintf(stderr, "krevona-file-finder: %s\n", status.message().c_str());
}

QString ErrorMessage(const std::exception& e) { return QString::fromUtf8(e.what()); }

}  // namespace krevona::app
