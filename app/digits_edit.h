// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 Krevona File Finder developers
// A single-line edit that takes only digits from the keyboard. Pasted or dropped text
// goes in unchanged, so a size field can still hold any text (the search then reports
// it as not an integer).
#pragma once

#include <QLineEdit>

namespace krevona::app {

class DigitsEdit : public QLineEdit {
 public:
  using QLineEdit::QLineEdit;

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void inputMethodEvent(QInputMethodEvent* event) override;
};

}  // namespace krevona::app
