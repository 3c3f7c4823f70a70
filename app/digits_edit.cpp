// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 Krevona File Finder developers
#include "app/digits_edit.h"

#include <algorithm>

#include <QInputMethodEvent>
#include <QKeyEvent>

namespace krevona::app {

namespace {

// True for typed text that would insert something other than ASCII digits. Control
// characters (editing keys, Ctrl+V and friends) carry no printable text and pass.
bool InsertsNonDigit(const QString& text) {
  return std::any_of(text.begin(), text.end(), [](QChar c) {
    const bool control = c.unicode() < 0x20 || c.unicode() == 0x7f;
    return !control && (c < QLatin1Char('0') || c > QLatin1Char('9'));
  });
}

}  // namespace

void DigitsEdit::keyPressEvent(QKeyEvent* event) {
  const bool shortcut =
      event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
  if (!shortcut && InsertsNonDigit(event->text())) {
    event->ignore();
    return;
  }
  QLineEdit::keyPressEvent(event);
}

void DigitsEdit::inputMethodEvent(QInputMethodEvent* event) {
  if (InsertsNonDigit(event->commitString())) {
    event->ignore();
    return;
  }
  QLineEdit::inputMethodEvent(event);
}

}  // namespace krevona::app
