// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 Krevona File Finder developers
// Draws the Name cells of the grid: the file type's small icon, then the name.
// Every other cell, and an empty Name cell, keeps the view's own drawing. A Name or
// Path cell that cuts its text shows the whole text in a tooltip.
#pragma once

#include <QStyledItemDelegate>

#include "app/icons.h"

namespace krevona::app {

class NameCellDelegate final : public QStyledItemDelegate {
 public:
  NameCellDelegate(IconCache& icons, QObject* parent)
      : QStyledItemDelegate(parent), icons_(icons) {}

  // SGDrawCell: fill with the state's background, icon at left + 2, text at left + 22,
  // both centred vertically and clipped to the cell; a name too long for the cell ends
  // in "…".
  void paint(QPainter* painter, const QStyleOptionViewItem& option,
             const QModelIndex& index) const override;
  // The tooltip of a Name or Path cell whose text the cell cuts: the whole text. No
  // tooltip for a text that fits, nor for the other columns.
  bool helpEvent(QHelpEvent* event, QAbstractItemView* view, const QStyleOptionViewItem& option,
                 const QModelIndex& index) override;
  // True when the cell, drawn with `option`, shows only part of its text.
  bool TextCut(const QStyleOptionViewItem& option, const QModelIndex& index) const;

 private:
  IconCache& icons_;
};

}  // namespace krevona::app
