// SPDX-License-Identifier: MIT
// TAboutDlg: name, version, web address, copyright, licence and the icon credit.
// No behaviour of its own: shown without being modal, closing only hides it.
#pragma once

#include <QWidget>

class QFrame;
class QLabel;
class QPlainTextEdit;

namespace krevona::app {

class TAboutDlg : public QWidget {
 public:
  explicit TAboutDlg(QWidget* parent = nullptr);

  QFrame* Panel1;
  QLabel* Image1;
  QLabel* Label1;
  QLabel* Label4;
  QLabel* Label5;
  QLabel* Label3;
  QLabel* Label2;
  QPlainTextEdit* Memo1;
};

}  // namespace krevona::app
