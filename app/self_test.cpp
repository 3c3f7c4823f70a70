// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 Krevona File Finder developers
#include "app/self_test.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QHeaderView>
#include <QImage>
#include <QLabel>
#include <QScreen>
#include <QStyle>
#include <QTableView>
#include <QTimer>
#include <cstdio>
#include "app/flat_button.h"

#include "app/main_form.h"

namespace krevona::app {

namespace {

void Settle(int ms) {
  QElapsedTimer timer;
  timer.start();
  while (timer.elapsed() < ms) QApplication::processEvents(QEventLoop::AllEvents, 20);
}

// The error box's icon as it would be drawn now.
QImage ErrorIcon() {
  return QApplication::style()->standardIcon(QStyle::SP_MessageBoxCritical).pixmap(32).toImage();
}

void RunSelfTest(MainForm& form, const QString& screenshot) {
  form.raise();
  form.activateWindow();
  Settle(300);
  const QImage icon_before = ErrorIcon();  // no file icon drawn yet
  form.find_button_->click();              // the run ends inside the click
  Settle(500);
  // Paints what is still due now, whatever the time let through: on a slow machine (or a
  // sanitizer build) the grid's rows may not have been painted within the settling time,
  // and the screenshot would show empty cells.
  QCoreApplication::sendPostedEvents();
  form.repaint();
  QPixmap shot;
  if (QScreen* screen = form.screen()) shot = screen->grabWindow(form.winId());
  if (shot.isNull()) shot = form.grab();
  const bool saved = shot.save(screenshot, "PNG");
  const QPoint grid = form.grid_->viewport()->mapTo(&form, QPoint(0, 0));
  std::printf("saved=%d\nrows=%d\nstatus0=%s\nstatus1=%s\n", saved ? 1 : 0, form.model().rowCount(),
              qPrintable(form.time_panel_->text()), qPrintable(form.count_panel_->text()));
  std::printf("viewport=%d,%d,%d,%d\nrow_height=%d\nratio=%g\n", grid.x(), grid.y(),
              form.grid_->viewport()->width(), form.grid_->viewport()->height(),
              form.grid_->verticalHeader()->defaultSectionSize(), shot.devicePixelRatio());
  std::printf("error_icon_unchanged=%d\n", ErrorIcon() == icon_before ? 1 : 0);
  // Cells in the viewport: each column's x and width, each row's y, height and name.
  QString columns;
  for (int c = 0; c < form.model().columnCount(); ++c) {
    columns += QStringLiteral("%1%2,%3")
                   .arg(c ? ";" : "")
                   .arg(form.grid_->columnViewportPosition(c))
                   .arg(form.grid_->columnWidth(c));
  }
  std::printf("columns=%s\n", qPrintable(columns));
  for (int r = 0; r < form.model().rowCount(); ++r) {
    std::printf("row%d=%d,%d,%s\n", r, form.grid_->rowViewportPosition(r), form.grid_->rowHeight(r),
                qPrintable(form.model().index(r, 0).data().toString()));
  }
  // Where the windows are, against the available area of the screen: the main window
  // as start-up placed it, About and Options as their buttons show them.
  auto place = [](const char* what, const QRect& r) {
    std::printf("%s=%d,%d,%d,%d\n", what, r.x(), r.y(), r.width(), r.height());
  };
  if (const QScreen* screen = form.screen()) place("area", screen->availableGeometry());
  place("window", form.frameGeometry());
  form.about_button_->click();
  form.options_button_->click();
  for (QWidget* w : QApplication::topLevelWidgets()) {
    if (w->isVisible() && w->objectName() == QLatin1String("AboutDlg"))
      place("about", w->frameGeometry());
    if (w->isVisible() && w->objectName() == QLatin1String("ConfigDlg"))
      place("options", w->frameGeometry());
  }
  std::fflush(stdout);
  QApplication::exit(saved ? 0 : 1);
}

}  // namespace

bool StartSelfTestIfAsked(MainForm& form) {
  const QString screenshot = qEnvironmentVariable("KREVONA_SELF_TEST_SCREENSHOT");
  if (screenshot.isEmpty()) return false;
  QTimer::singleShot(0, &form, [&form, screenshot] { RunSelfTest(form, screenshot); });
  return true;
}

}  // namespace krevona::app
