// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 Krevona File Finder developers
#include "app/flat_button.h"

#include <QStyleOptionToolButton>
#include <QStylePainter>
#include <algorithm>

namespace krevona::app {

namespace {
// Paints a toolbar button by hand, with a panel behind it only while it is hovered or pressed.
// Enter and leave events set hovered_ and ask for a repaint, and paintEvent reads it together with
// isDown(). The button does not choose its own size; CommonWidth gives its owner a width to set.
constexpr int kSpacing = 4;  // between picture and caption
}  // namespace

FlatButton::FlatButton(const QString& caption, const QIcon& picture, QSize picture_size,
                       QWidget* parent)
    : QAbstractButton(parent), picture_size_(picture_size) {
  setText(caption);
  setIcon(picture);
  setIconSize(picture_size);
  setFocusPolicy(Qt::NoFocus);
  setAttribute(Qt::WA_Hover);
}

int FlatButton::CaptionWidth() const {
  // A mnemonic's "&" takes no room: it underlines the next letter.
  return QFontMetrics(font()).size(Qt::TextShowMnemonic, text()).width() + 2 * kCaptionMargin;
}

// Starts from the design width, so an empty list returns it unchanged. With a design width of 58
// and captions needing 50 and 71, the result is 71.
int FlatButton::CommonWidth(const QList<FlatButton*>& buttons, int design_width) {
  int width = design_width;
  for (const FlatButton* b : buttons) width = std::max(width, b->CaptionWidth());
  return width;
}

void FlatButton::enterEvent(QEnterEvent* event) {
  hovered_ = true;
  update();
  QAbstractButton::enterEvent(event);
}

void FlatButton::leaveEvent(QEvent* event) {
  hovered_ = false;
  update();
  QAbstractButton::leaveEvent(event);
}

void FlatButton::paintEvent(QPaintEvent* /*event*/) {
  QStylePainter painter(this);
  if (hovered_ || isDown()) {
    QStyleOptionToolButton panel;
    panel.initFrom(this);
    panel.state |= isDown() ? QStyle::State_Sunken : QStyle::State_Raised;
    panel.state |= QStyle::State_AutoRaise | QStyle::State_MouseOver;
    painter.drawPrimitive(QStyle::PE_PanelButtonTool, panel);
  }
  const QFontMetrics metrics(font());
  const int block = picture_size_.height() + kSpacing + metrics.height();
  // With height 60, a picture 32 high and text 16 high, block is 52 and top is 4, or 5 while
  // pressed. The caption's box is derived from top, so picture and caption shift together.
  const int top = (height() - block) / 2 + (isDown() ? 1 : 0);
  const QIcon::Mode mode = isEnabled() ? QIcon::Normal : QIcon::Disabled;
  const QPixmap picture = icon().pixmap(picture_size_, devicePixelRatio(), mode);
  // Centred by the logical picture_size_, because the pixmap can hold more pixels than that on a
  // high-density screen.
  painter.drawPixmap((width() - picture_size_.width()) / 2, top, picture);
  const QRect text_box(0, top + picture_size_.height() + kSpacing, width(), metrics.height());
  // The mnemonic's letter is underlined where the style shows mnemonics.
  QStyleOption option;
  option.initFrom(this);
  const bool underline = style()->styleHint(QStyle::SH_UnderlineShortcut, &option, this) != 0;
  // One of the two mnemonic flags must be set: both remove the "&" from the drawn text, and
  // without them it would appear in the caption.
  const int flags = static_cast<int>(Qt::AlignHCenter | Qt::AlignTop) |
                    static_cast<int>(underline ? Qt::TextShowMnemonic : Qt::TextHideMnemonic);
  painter.drawItemText(text_box, flags, palette(), isEnabled(), text(), QPalette::ButtonText);
}

}  // namespace krevona::app
