// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 Krevona File Finder developers
// The main window's layout: the toolbar's buttons, the panels, the grid and the edits
// following the window's size, the grid's columns, and the smallest size at which
// every control is whole and apart.
#include <QCheckBox>
#include <QFontMetrics>
#include <QFrame>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QResizeEvent>
#include <QStatusBar>
#include <QTableView>
#include <algorithm>

#include "app/error_box.h"
#include "app/flat_button.h"
#include "app/main_form.h"
#include "form/main_form_design.h"
#include "results/value_format.h"

namespace krevona::app {

using namespace form::design;

int MainForm::ButtonWidth() const {
  return FlatButton::CommonWidth({select_dir_button_, save_button_, copy_results_button_,
                                  options_button_, about_button_, find_button_, stop_button_},
                                 kButtonWidth);
}

void MainForm::ArrangeToolbar() {
  // Left-aligned buttons side by side from the left edge; the right-aligned ones from
  // the right edge, hidden ones taking no room. All have one width, so every caption
  // has the same font and the same room.
  const int width = ButtonWidth();
  int left = kBevel;
  for (FlatButton* b :
       {select_dir_button_, save_button_, copy_results_button_, options_button_, about_button_}) {
    b->setGeometry(left, kBevel, width, kButtonHeight);
    left += width;
  }
  int right = toolbar_->width() - kBevel;
  for (FlatButton* b : {stop_button_, find_button_}) {
    if (b->isHidden()) continue;
    right -= width;
    b->setGeometry(right, kBevel, width, kButtonHeight);
  }
}

void MainForm::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  const int w = width();
  const int h = height();
  toolbar_->setGeometry(0, 0, w, kToolbarHeight);
  status_bar_->setGeometry(0, h - kStatusHeight, w, kStatusHeight);
  search_panel_->setGeometry(0, kToolbarHeight, w, std::max(0, h - kToolbarHeight - kStatusHeight));
  ArrangeToolbar();
  RunHandler([this] { FitToWindow(); });
}

void MainForm::FitToWindow() {
  const int grid_left = grid_->x();
  const int grid_width = search_panel_->width() - 2 * grid_left;
  const int grid_height = search_panel_->height() - grid_->y() - grid_left;
  grid_->resize(grid_width, grid_height);
  for (QLineEdit* edit : {name_edit_, content_edit_, path_edit_})
    edit->resize(grid_width, edit->height());
  exclude_edit_->resize(grid_left + grid_width - exclude_edit_->x(), exclude_edit_->height());
  LayoutColumns();
}

int MainForm::TextWidthPlus10(const QString& text) const {
  return QFontMetrics(grid_->font()).horizontalAdvance(text) + 10;
}

int MainForm::SizeColumnWidth() const {
  // The widest texts the size format gives are "1024.00" and a unit, one short of the
  // next unit; which unit is widest depends on the font.
  int width = 0;
  for (const int64_t size : {(int64_t{1} << 20) - 1, (int64_t{1} << 30) - 1, (int64_t{1} << 40) - 1,
                             (int64_t{1} << 50) - 1}) {
    const std::string text = FormatSize(size, form_->table().separators().decimal);
    width = std::max(width, TextWidthPlus10(QString::fromStdString(text)));
  }
  return width;
}

// NOLINTNEXTLINE(readability-make-member-function-const): it changes the grid's columns
void MainForm::LayoutColumns() {
  QHeaderView* header = grid_->horizontalHeader();
  // A negative width leaves the column at the grid's default width, as the grid would
  // store it; zero hides the column.
  auto set_width = [header](int column, int width) {
    header->resizeSection(column, width < 0 ? kDefaultColumnWidth : width);
  };
  set_width(kSize, SizeColumnWidth());
  set_width(kDate, TextWidthPlus10(QStringLiteral("2222-22-22 22:22:22")));
  const int rest = grid_->width() - header->sectionSize(kSize) - header->sectionSize(kDate);
  set_width(kName, rest / 2 - 10);
  set_width(kPath, header->sectionSize(kName));
}

QSize MainForm::MinimumClientSize() const {
  // Toolbar: five buttons on the left and the one on show at the right, apart.
  int width = 6 * ButtonWidth() + 2 * kBevel;
  // Search form: the controls with fixed places stay whole; the fields that follow the
  // window's width keep some width.
  const QList<const QWidget*> stretching = {name_edit_, content_edit_, path_edit_, exclude_edit_,
                                            grid_};
  for (const QWidget* w : search_panel_->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
    if (!w->isHidden() && !stretching.contains(w))
      width = std::max(width, w->geometry().right() + 1 + kEdgeGap);
  }
  width = std::max(width, exclude_edit_->x() + kMinExcludeWidth + grid_->x());
  // Status bar: the fixed time panel and the count panel's least width, apart.
  width = std::max(width, status_bar_->minimumSizeHint().width());

  const int grid_height = grid_->horizontalHeader()->sizeHint().height() +
                          kMinGridRows * grid_->verticalHeader()->defaultSectionSize() +
                          2 * grid_->frameWidth();
  const int height = kToolbarHeight + grid_->y() + grid_height + grid_->x() + kStatusHeight;
  return {width, height};
}

}  // namespace krevona::app
