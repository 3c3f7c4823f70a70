// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 Krevona File Finder developers
// A flat toolbar button of fixed size: its picture above its caption, both centred as
// one block, the caption in the button's (the window's) font. The caption is never cut
// and never shrunk: the toolbar gives all its buttons one width that holds the widest
// caption (CommonWidth), so every caption has the same size and room. The button takes
// no keyboard focus.
#pragma once

#include <QAbstractButton>

namespace krevona::app {

class FlatButton final : public QAbstractButton {
 public:
  FlatButton(const QString& caption, const QIcon& picture, QSize picture_size, QWidget* parent);
  QSize sizeHint() const override { return size(); }
  // Room kept free on each side of the caption.
  static constexpr int kCaptionMargin = 5;
  // The width the caption needs, its margins included.
  int CaptionWidth() const;
  // One width for all the buttons: the design width, or more when a caption needs it.
  static int CommonWidth(const QList<FlatButton*>& buttons, int design_width);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void enterEvent(QEnterEvent* event) override;
  void leaveEvent(QEvent* event) override;

 private:
  QSize picture_size_;
  bool hovered_ = false;
};

}  // namespace krevona::app
