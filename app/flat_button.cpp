// SPDX-License-Identifier: MIT
#include "app/flat_button.h"

#include <QStyleOptionToolButton>
#include <QStylePainter>

namespace krevona::app {

namespace {
constexpr int kSpacing = 4;  // between picture and caption
}

FlatButton::FlatButton(const QString& caption, const QIcon& picture, QSize picture_size,
                       QWidget* parent)
    : QAbstractButton(parent), picture_size_(picture_size) {
  setText(caption);
  setIcon(picture);
  setIconSize(picture_size);
  setFocusPolicy(Qt::NoFocus);
  setAttribute(Qt::WA_Hover);
}

QFont FlatButton::CaptionFont() const {
  QFont caption = font();
  const int room = width() - 2;
  for (int guard = 0; guard < 8 && QFontMetrics(caption).horizontalAdvance(text()) > room; ++guard) {
    if (caption.pixelSize() > 0) {
      caption.setPixelSize(caption.pixelSize() - 1);
    } else {
      caption.setPointSizeF(caption.pointSizeF() - 0.5);
    }
  }
  return caption;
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

void FlatButton::paintEvent(QPaintEvent*) {
  QStylePainter painter(this);
  if (hovered_ || isDown()) {
    QStyleOptionToolButton panel;
    panel.initFrom(this);
    panel.state |= isDown() ? QStyle::State_Sunken : QStyle::State_Raised;
    panel.state |= QStyle::State_AutoRaise | QStyle::State_MouseOver;
    painter.drawPrimitive(QStyle::PE_PanelButtonTool, panel);
  }
  const QFont caption = CaptionFont();
  const QFontMetrics metrics(caption);
  const int block = picture_size_.height() + kSpacing + metrics.height();
  const int top = (height() - block) / 2 + (isDown() ? 1 : 0);
  const QIcon::Mode mode = isEnabled() ? QIcon::Normal : QIcon::Disabled;
  const QPixmap picture = icon().pixmap(picture_size_, devicePixelRatio(), mode);
  painter.drawPixmap((width() - picture_size_.width()) / 2, top, picture);
  painter.setFont(caption);
  const QRect text_box(0, top + picture_size_.height() + kSpacing, width(), metrics.height());
  painter.drawItemText(text_box, Qt::AlignHCenter | Qt::AlignTop, palette(), isEnabled(), text(),
                       QPalette::ButtonText);
}

}  // namespace krevona::app
