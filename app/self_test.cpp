// SPDX-License-Identifier: MIT
#include "app/self_test.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QHeaderView>
#include <QLabel>
#include <QScreen>
#include <QTableView>
#include <QTimer>
#include "app/flat_button.h"
#include <cstdio>

#include "app/main_form.h"

namespace krevona::app {

namespace {

void Settle(int ms) {
  QElapsedTimer timer;
  timer.start();
  while (timer.elapsed() < ms) QApplication::processEvents(QEventLoop::AllEvents, 20);
}

void RunSelfTest(MainForm& form, const QString& screenshot) {
  form.raise();
  form.activateWindow();
  Settle(300);
  form.find_button_->click();  // the run ends inside the click
  form.grid_->setCurrentIndex(form.model().index(0, 0));
  Settle(500);
  QPixmap shot;
  if (QScreen* screen = form.screen()) shot = screen->grabWindow(form.winId());
  if (shot.isNull()) shot = form.grab();
  const bool saved = shot.save(screenshot, "PNG");
  const QPoint grid = form.grid_->viewport()->mapTo(&form, QPoint(0, 0));
  std::printf("saved=%d\nrows=%d\nstatus0=%s\nstatus1=%s\n", saved ? 1 : 0,
              form.model().rowCount(), qPrintable(form.time_panel_->text()),
              qPrintable(form.count_panel_->text()));
  std::printf("viewport=%d,%d,%d,%d\nrow_height=%d\nratio=%g\n", grid.x(), grid.y(),
              form.grid_->viewport()->width(), form.grid_->viewport()->height(),
              form.grid_->verticalHeader()->defaultSectionSize(), shot.devicePixelRatio());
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
