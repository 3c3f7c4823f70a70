// SPDX-License-Identifier: MIT
// The real program on an X server (run under xvfb-run): it searches a small tree through
// its own window, saves a screenshot, and the picture must show the grid's rows.
#include <gtest/gtest.h>

#include <QImage>
#include <QProcess>
#include <QProcessEnvironment>
#include <QFile>
#include <QSet>
#include <QString>
#include <map>

#include "tests/fixture_tree.h"

namespace {

using krevona::testing::FixtureTree;

std::map<QString, QString> ParseReport(const QString& text) {
  std::map<QString, QString> values;
  for (const QString& line : text.split('\n', Qt::SkipEmptyParts)) {
    const int eq = line.indexOf('=');
    if (eq > 0) values[line.left(eq)] = line.mid(eq + 1);
  }
  return values;
}

// Rows of pixels that differ from the background of the grid's first column.
bool BandHasInk(const QImage& image, QRect band, QRgb background) {
  int ink = 0;
  for (int y = band.top(); y <= band.bottom(); ++y) {
    for (int x = band.left(); x <= band.right(); ++x) {
      if (image.pixel(x, y) != background) ++ink;
    }
  }
  return ink >= 20;
}

TEST(RealWindow, SearchesAndShowsRowsOnXvfb) {
  ASSERT_FALSE(qEnvironmentVariableIsEmpty("DISPLAY")) << "run under xvfb-run";
  FixtureTree tree;
  const int files = 7;
  for (int i = 0; i < files; ++i) tree.File("folder/file-" + std::to_string(i) + (i % 2 ? ".txt" : ".png"), "x");

  QProcess program;
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert("QT_QPA_PLATFORM", "xcb");
  env.insert("KREVONA_SELF_TEST_SCREENSHOT", KREVONA_SCREENSHOT);
  program.setProcessEnvironment(env);
  QFile::remove(KREVONA_SCREENSHOT);
  program.start(KREVONA_GUI_BINARY, {QString::fromStdString(tree.root())});
  ASSERT_TRUE(program.waitForFinished(60000)) << "the program did not end";
  const QString out = QString::fromUtf8(program.readAllStandardOutput());
  ASSERT_EQ(program.exitCode(), 0) << out.toStdString() << program.readAllStandardError().toStdString();
  auto report = ParseReport(out);
  EXPECT_EQ(report["rows"].toInt(), files);
  EXPECT_EQ(report["status1"], QString::number(files) + " file/s found");
  EXPECT_TRUE(report["status0"].startsWith("Searching completed in "));

  QImage shot(KREVONA_SCREENSHOT);
  ASSERT_FALSE(shot.isNull());
  shot = shot.convertToFormat(QImage::Format_RGB32);
  const qreal ratio = report["ratio"].toDouble() > 0 ? report["ratio"].toDouble() : 1.0;
  EXPECT_GE(shot.width(), qRound(529 * ratio) - 2);
  EXPECT_GE(shot.height(), qRound(589 * ratio) - 2);

  // Not blank: many colours over the picture.
  QSet<QRgb> colours;
  for (int y = 0; y < shot.height(); y += 3) {
    for (int x = 0; x < shot.width(); x += 3) colours.insert(shot.pixel(x, y));
  }
  EXPECT_GT(colours.size(), 20);

  // The grid: each of the rows found has ink (icon and text), the band below them none.
  const QStringList viewport = report["viewport"].split(',');
  ASSERT_EQ(viewport.size(), 4);
  const int left = qRound(viewport[0].toInt() * ratio);
  const int top = qRound(viewport[1].toInt() * ratio);
  const int width = qRound(viewport[2].toInt() * ratio);
  const int row_height = qRound(report["row_height"].toInt() * ratio);
  ASSERT_GT(row_height, 0);
  // Background: the empty area under the last row, in the Name column.
  const QRgb background = shot.pixel(left + width / 4, top + row_height * (files + 1) + 3);
  for (int r = 1; r < files; ++r) {  // row 0 is the current, selected cell
    SCOPED_TRACE(r);
    const QRect band(left + 3, top + r * row_height + 3, width / 3, row_height - 6);
    EXPECT_TRUE(BandHasInk(shot, band, background));
  }
  const QRect empty(left + 3, top + (files + 1) * row_height + 3, width / 3, row_height - 6);
  EXPECT_FALSE(BandHasInk(shot, empty, background));
}

}  // namespace
