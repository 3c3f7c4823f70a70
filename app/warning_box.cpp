// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 Krevona File Finder developers
#include "app/warning_box.h"

#include <QApplication>
#include <QMessageBox>

#include "app/error_box.h"

namespace krevona::app {

namespace {

// Built on the first call, so it is ready even during another file's static initialization; it
// starts empty, which selects the message box.
WarningBoxHandler& CurrentHandler() {
  static WarningBoxHandler handler;
  return handler;
}

void ShowMessageBox(const QString& title, const QString& text) {
  QMessageBox box(QMessageBox::Warning, title, text, QMessageBox::Ok, QApplication::activeWindow());
  box.setObjectName(QStringLiteral("WarningBox"));
  box.exec();
}

}  // namespace

WarningBoxHandler SetWarningBoxHandler(WarningBoxHandler handler) {
  // The moved-from function is left in an unspecified state, so the slot must be assigned next,
  // even when the new handler is empty.
  WarningBoxHandler previous = std::move(CurrentHandler());
  CurrentHandler() = std::move(handler);
  return previous;
}

void ShowWarningBox(const QString& text) {
  const QString title = QString::fromUtf8(kAppTitle);
  if (const WarningBoxHandler& handler = CurrentHandler()) {
    handler(title, text);
  } else {
    ShowMessageBox(title, text);
  }
}

}  // namespace krevona::app
