// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 Krevona File Finder developers
// AboutDialog: name, version, web address, copyright, licence and the icon credit.
// No behaviour of its own: shown without being modal, closing only hides it.
#pragma once

#include <QWidget>

class QFrame;
class QLabel;
class QPlainTextEdit;

namespace krevona::app {

class AboutDialog : public QWidget {
 public:
  explicit AboutDialog(QWidget* parent = nullptr);

  QFrame* picture_panel_;
  QLabel* icon_image_;
  QLabel* title_label_;
  QLabel* web_label_;
  QLabel* copyright_label_;
  QLabel* empty_label_;
  QLabel* third_party_label_;
  QPlainTextEdit* credit_memo_;
};

}  // namespace krevona::app
