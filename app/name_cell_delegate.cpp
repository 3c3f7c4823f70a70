// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 Krevona File Finder developers
#include "app/name_cell_delegate.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QHelpEvent>
#include <QPainter>
#include <QTextDocument>
#include <QToolTip>
#include <algorithm>

#include "app/result_model.h"
#include "results/result_table.h"

namespace krevona::app {

namespace {
// Room kept free between a cut name's "…" and the cell's right border.
constexpr int kTextMargin = 3;
// Where a name starts, right of its icon.
constexpr int kNameLeft = 22;

// The width the Name cell's drawing leaves for the name.
int NameWidth(const QRect& cell) {
  return std::max(0, cell.right() - (cell.left() + kNameLeft) - kTextMargin);
}
}  // namespace

bool NameCellDelegate::TextCut(const QStyleOptionViewItem& option, const QModelIndex& index) const {
  QStyleOptionViewItem opt = option;
  initStyleOption(&opt, index);
  if (opt.text.isEmpty()) return false;
  const QFontMetrics metrics(opt.font);
  if (index.column() == kName && !index.data(ResultModel::kRawTextRole).toByteArray().isEmpty())
    return metrics.elidedText(opt.text, Qt::ElideRight, NameWidth(opt.rect)) != opt.text;
  // The style's own drawing: the text's rectangle less a margin on either side, cut at
  // its right end (the grid elides nothing).
  const QWidget* widget = opt.widget;
  const QStyle* style = widget ? widget->style() : QApplication::style();
  const QRect text_rect = style->subElementRect(QStyle::SE_ItemViewItemText, &opt, widget);
  const int margin = style->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, widget) + 1;
  return metrics.horizontalAdvance(opt.text) > text_rect.width() - 2 * margin;
}

bool NameCellDelegate::helpEvent(QHelpEvent* event, QAbstractItemView* view,
                                 const QStyleOptionViewItem& option, const QModelIndex& index) {
  if (event->type() != QEvent::ToolTip) {
    return QStyledItemDelegate::helpEvent(event, view, option, index);
  }
  if ((index.column() == kName || index.column() == kPath) && TextCut(option, index)) {
    // As plain text: a name may look like markup.
    QToolTip::showText(event->globalPos(),
                       Qt::convertFromPlainText(index.data().toString(), Qt::WhiteSpaceNormal),
                       view->viewport(), option.rect);
  } else {
    QToolTip::hideText();
  }
  return true;
}

void NameCellDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                             const QModelIndex& index) const {
  if (index.column() != kName) {
    QStyledItemDelegate::paint(painter, option, index);
    return;
  }
  const QByteArray raw = index.data(ResultModel::kRawTextRole).toByteArray();
  if (raw.isEmpty()) {
    QStyledItemDelegate::paint(painter, option, index);
    return;
  }
  QStyleOptionViewItem opt = option;
  initStyleOption(&opt, index);
  const bool selected = opt.state & QStyle::State_Selected;
  const QPalette::ColorGroup group = !(opt.state & QStyle::State_Enabled) ? QPalette::Disabled
                                     : (opt.state & QStyle::State_Active) ? QPalette::Active
                                                                          : QPalette::Inactive;
  const QRect rect = opt.rect;
  painter->save();
  // Icon and name stay inside the cell, as every other cell's text does: a long name
  // must not run over the Path, Size and date cells.
  painter->setClipRect(rect, Qt::IntersectClip);
  painter->fillRect(rect, selected ? opt.palette.brush(group, QPalette::Highlight)
                                   : opt.palette.brush(group, QPalette::Base));

  const QPixmap& icon = icons_.LookupIcon(IconKey(std::string_view(raw.constData(), raw.size())));
  const int icon_height = qRound(icon.height() / icon.devicePixelRatio());
  painter->drawPixmap(rect.left() + 2, rect.top() + (rect.height() - icon_height) / 2, icon);

  painter->setFont(opt.font);
  painter->setPen(opt.palette.color(group, selected ? QPalette::HighlightedText : QPalette::Text));
  const QFontMetrics metrics(opt.font);
  const int text_top = rect.top() + (rect.height() - metrics.height()) / 2;
  const QString text = metrics.elidedText(opt.text, Qt::ElideRight, NameWidth(rect));
  painter->drawText(QPoint(rect.left() + kNameLeft, text_top + metrics.ascent()), text);

  if (opt.state & QStyle::State_HasFocus) {
    QStyleOptionFocusRect focus;
    focus.QStyleOption::operator=(opt);
    focus.backgroundColor =
        opt.palette.color(group, selected ? QPalette::Highlight : QPalette::Base);
    const QWidget* widget = opt.widget;
    QStyle* style = widget ? widget->style() : QApplication::style();
    style->drawPrimitive(QStyle::PE_FrameFocusRect, &focus, painter, widget);
  }
  painter->restore();
}

}  // namespace krevona::app
