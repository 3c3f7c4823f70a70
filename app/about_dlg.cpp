// SPDX-License-Identifier: MIT
#include "app/about_dlg.h"

#include <QFrame>
#include <QLabel>
#include <QPlainTextEdit>

#include "app/dialog_window.h"
#include "app/pictures.h"

namespace krevona::app {

namespace {

QLabel* FixedLabel(QWidget* parent, const char* name, const QString& text, QRect place) {
  auto* label = new QLabel(text, parent);
  label->setObjectName(QLatin1String(name));
  label->setAccessibleName(text.isEmpty() ? QLatin1String(name) : text);
  label->setGeometry(place);
  return label;
}

QLabel* AutoLabel(QWidget* parent, const char* name, const QString& text, QPoint place) {
  auto* label = FixedLabel(parent, name, text, {place, QSize()});
  label->adjustSize();
  return label;
}

QFont PixelFont(const QFont& base, int pixels) {
  QFont font = base;
  font.setPixelSize(pixels);
  return font;
}

}  // namespace

TAboutDlg::TAboutDlg(QWidget* parent)
    : QWidget(parent, kDialogWindowFlags) {
  SetUpDialogWindow(this, QStringLiteral("AboutDlg"), QStringLiteral("About"), {408, 275},
                    {544, 442});
  QPalette white = palette();
  white.setColor(QPalette::Window, Qt::white);
  setPalette(white);
  setAutoFillBackground(true);

  Panel1 = new QFrame(this);
  Panel1->setObjectName(QStringLiteral("Panel1"));
  Panel1->setAccessibleName(QStringLiteral("Picture panel"));
  Panel1->setGeometry(0, 0, 178, 442);
  Panel1->setFrameStyle(QFrame::NoFrame);
  QPalette blue = Panel1->palette();
  blue.setColor(QPalette::Window, QColor(0x53, 0xA9, 0xFF));
  Panel1->setPalette(blue);
  Panel1->setAutoFillBackground(true);

  Image1 = new QLabel(Panel1);
  Image1->setObjectName(QStringLiteral("Image1"));
  Image1->setAccessibleName(QStringLiteral("Application icon"));
  Image1->setGeometry(24, 40, 128, 128);
  Image1->setPixmap(Picture(QStringLiteral("app-icon"), 128));
  Image1->setScaledContents(true);

  Label1 = FixedLabel(this, "Label1", QStringLiteral("Krevona File Finder 1.3"), {176, 16, 368, 35});
  Label1->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
  Label1->setFont(PixelFont(font(), 21));
  Label4 = FixedLabel(this, "Label4", QStringLiteral("https://krevona.example/finder"), {200, 56, 320, 25});
  Label4->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
  Label4->setFont(PixelFont(font(), 19));
  Label4->setTextInteractionFlags(Qt::TextSelectableByMouse);
  Label5 = AutoLabel(this, "Label5",
                     QStringLiteral("Copyright (c) 2026 the Krevona developers"), {232, 96});
  Label3 = AutoLabel(this, "Label3", QString(), {256, 120});
  // Three paragraphs, one empty line between them; the first two are empty.
  Label2 = FixedLabel(this, "Label2", QStringLiteral("\n\n\n\nThird party:"), {200, 152, 322, 192});
  Label2->setWordWrap(true);
  Label2->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  Label2->setAccessibleName(QStringLiteral("Third party:"));

  Memo1 = new QPlainTextEdit(this);
  Memo1->setObjectName(QStringLiteral("Memo1"));
  Memo1->setAccessibleName(QStringLiteral("Icon credit"));
  Memo1->setGeometry(200, 344, 326, 66);
  Memo1->setReadOnly(true);
  Memo1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  Memo1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  Memo1->setPlainText(QStringLiteral("Icons: drawn for this program, MIT licence\n"
                                     "https://krevona.example/icons"));
  Memo1->setFocusPolicy(Qt::StrongFocus);
  Panel1->setFocusPolicy(Qt::NoFocus);
}

}  // namespace krevona::app
