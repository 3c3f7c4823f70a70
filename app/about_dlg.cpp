// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 Krevona File Finder developers
#include "app/about_dlg.h"

#include <QFrame>
#include <QLabel>
#include <QPlainTextEdit>

#include "app/dialog_window.h"
#include "app/pictures.h"
#include "form/main_form_design.h"

namespace krevona::app {

namespace {

namespace design = form::design;

QLabel* FixedLabel(QWidget* parent, const char* name, const QString& text, QRect place) {
  auto* label = new QLabel(text, parent);
  label->setObjectName(QLatin1String(name));
  // A label without text would have nothing to announce, so its object name stands in: the empty
  // "Label3" is also called "Label3" for accessibility.
  label->setAccessibleName(text.isEmpty() ? QLatin1String(name) : text);
  label->setGeometry(place);
  return label;
}

// The invalid QSize() is only a placeholder: adjustSize replaces it with the size the text needs,
// while the top-left corner stays at the given place.
QLabel* AutoLabel(QWidget* parent, const char* name, const QString& text, QPoint place) {
  auto* label = FixedLabel(parent, name, text, {place, QSize()});
  label->adjustSize();
  return label;
}

// Sized to its text as far as the window's right edge allows; a longer text wraps at a
// word there instead of running out of the fixed-size window.
QLabel* AutoLabelToEdge(QWidget* parent, const char* name, const QString& text, QPoint place) {
  QLabel* label = AutoLabel(parent, name, text, place);
  // The parent's width must already be final here. With a parent 500 wide and a label at x 200,
  // room is 300: a label 340 wide is wrapped to 300, one 280 wide stays as it is.
  const int room = parent->width() - place.x();
  if (label->width() > room) {
    // Wrapping is switched on first because heightForWidth counts lines under the current wrap
    // setting; without it the label would be only one line high.
    label->setWordWrap(true);
    label->resize(room, label->heightForWidth(room));
  }
  return label;
}

QString Caption(const design::Control& control) { return QString::fromUtf8(control.caption); }

QRect PlaceOf(const design::Control& control) {
  return {control.place.left, control.place.top, control.place.width, control.place.height};
}

QLabel* FixedLabel(QWidget* parent, const design::Control& control) {
  return FixedLabel(parent, control.name, Caption(control), PlaceOf(control));
}

// Works on a copy, so the base font is unchanged; the pixel size replaces whatever size the base
// had.
QFont PixelFont(const QFont& base, int pixels) {
  QFont font = base;
  font.setPixelSize(pixels);
  return font;
}

}  // namespace

AboutDialog::AboutDialog(QWidget* parent) : QWidget(parent, kDialogWindowFlags) {
  const design::Place& window = design::kAboutWindow;
  SetUpDialogWindow(this, QStringLiteral("AboutDlg"), QString::fromUtf8(design::kAboutTitle),
                    {window.left, window.top}, {window.width, window.height});
  QPalette white = palette();
  white.setColor(QPalette::Window, Qt::white);
  setPalette(white);
  setAutoFillBackground(true);

  picture_panel_ = new QFrame(this);
  picture_panel_->setObjectName(QStringLiteral("Panel1"));
  picture_panel_->setAccessibleName(QStringLiteral("Picture panel"));
  picture_panel_->setGeometry(0, 0, 178, 442);
  picture_panel_->setFrameStyle(QFrame::NoFrame);
  // Only the Window role changes. A plain child frame does not fill its own background, so without
  // autoFillBackground the white window would show through.
  QPalette blue = picture_panel_->palette();
  blue.setColor(QPalette::Window, QColor(0x53, 0xA9, 0xFF));
  picture_panel_->setPalette(blue);
  picture_panel_->setAutoFillBackground(true);

  icon_image_ = new QLabel(picture_panel_);
  icon_image_->setObjectName(QStringLiteral("Image1"));
  icon_image_->setAccessibleName(QStringLiteral("Application icon"));
  // Coordinates count from the panel's corner, not the window's. In the 178 wide panel the 128
  // wide icon leaves 24 on the left and 26 on the right.
  icon_image_->setGeometry(24, 40, 128, 128);
  icon_image_->setPixmap(Picture(QStringLiteral("app-icon"), 128));
  icon_image_->setScaledContents(true);

  title_label_ = FixedLabel(this, design::kAboutName);
  title_label_->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
  // Set in pixels because the label's rectangle is in pixels too, so the text keeps its proportion
  // to it whatever the font resolution.
  title_label_->setFont(PixelFont(font(), 21));
  web_label_ = FixedLabel(this, design::kAboutWeb);
  web_label_->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
  web_label_->setFont(PixelFont(font(), 19));
  web_label_->setTextInteractionFlags(Qt::TextSelectableByMouse);
  // Only the design's left and top are used; width and height come from the text.
  copyright_label_ =
      AutoLabelToEdge(this, design::kAboutCopyright.name, Caption(design::kAboutCopyright),
                      {design::kAboutCopyright.place.left, design::kAboutCopyright.place.top});
  empty_label_ = AutoLabel(this, "Label3", QString(), {256, 120});
  // Three paragraphs, one empty line between them; the first two are empty.
  third_party_label_ = FixedLabel(this, design::kAboutThirdParty.name,
                                  QStringLiteral("\n\n\n\n") + Caption(design::kAboutThirdParty),
                                  PlaceOf(design::kAboutThirdParty));
  third_party_label_->setWordWrap(true);
  third_party_label_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  // FixedLabel has set the accessible name to the whole text, with its four leading line breaks;
  // this puts the caption alone in its place.
  third_party_label_->setAccessibleName(Caption(design::kAboutThirdParty));

  credit_memo_ = new QPlainTextEdit(this);
  credit_memo_->setObjectName(QLatin1String(design::kAboutCredit.name));
  credit_memo_->setAccessibleName(QStringLiteral("Icon credit"));
  credit_memo_->setGeometry(PlaceOf(design::kAboutCredit));
  credit_memo_->setReadOnly(true);
  credit_memo_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  credit_memo_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  credit_memo_->setPlainText(Caption(design::kAboutCredit));
  // Read-only text can still be selected and copied, so the memo accepts focus by Tab and by
  // click.
  credit_memo_->setFocusPolicy(Qt::StrongFocus);
  picture_panel_->setFocusPolicy(Qt::NoFocus);
}

}  // namespace krevona::app
