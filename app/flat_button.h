// SPDX-License-Identifier: MIT
// A flat toolbar button of fixed size: its picture above its caption, both centred as
// one block. The caption is never cut to "..."; when it is wider than the button, its
// font shrinks until it fits. The button takes no keyboard focus.
#pragma once

#include <QAbstractButton>

namespace krevona::app {

class FlatButton final : public QAbstractButton {
 public:
  FlatButton(const QString& caption, const QIcon& picture, QSize picture_size, QWidget* parent);
  QSize sizeHint() const override { return size(); }
  // The font the caption is drawn with (shrunk to fit when needed).
  QFont CaptionFont() const;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void enterEvent(QEnterEvent* event) override;
  void leaveEvent(QEvent* event) override;

 private:
  QSize picture_size_;
  bool hovered_ = false;
};

}  // namespace krevona::app
