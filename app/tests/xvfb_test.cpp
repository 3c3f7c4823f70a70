// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 Krevona File Finder developers
// The real program on an X server (run under tests/x11/with-xvfb.sh): it searches a
// small tree through its own window and saves a screenshot, at the scale
// KREVONA_TEST_SCALE gives (1 when unset). The picture must show every row, a long name
// cut at its own cell and the widest size text whole. On a small screen at scale 2 the
// windows must lie wholly on the screen.
#include <gtest/gtest.h>

#include <QFile>
#include <QImage>
#include <QProcess>
#include <QProcessEnvironment>
#include <QSet>
#include <QString>
#include <QTemporaryDir>
#include <map>

#include "tests/fixture_tree.h"

namespace {

using krevona::testing::FixtureTree;

std::map<QString, QString> ParseReport(const QString& text) {
  std::map<QString, QString> values;
  for (const QString& line : text.split('\n', Qt::SkipEmptyParts)) {
    const qsizetype eq = line.indexOf('=');
    if (eq > 0) values[line.left(eq)] = line.mid(eq + 1);
  }
  return values;
}

// How many pixels of the band differ from the background.
int Ink(const QImage& image, QRect band, QRgb background) {
  int ink = 0;
  for (int y = band.top(); y <= band.bottom(); ++y) {
    for (int x = band.left(); x <= band.right(); ++x) {
      if (image.pixel(x, y) != background) ++ink;
    }
  }
  return ink;
}

// The rightmost column of the band that holds ink, or band.left() - 1.
int RightmostInk(const QImage& image, QRect band, QRgb background) {
  for (int x = band.right(); x >= band.left(); --x) {
    for (int y = band.top(); y <= band.bottom(); ++y) {
      if (image.pixel(x, y) != background) return x;
    }
  }
  return band.left() - 1;
}

// A long name, and a short one beside it with the same size and date: their rows must
// differ in the Name cell only. The size is the one whose text ("1024.00 kB") is among
// the widest the size column shows.
constexpr int64_t kWideSize = 1048575;
const char kLongName[] = "a-name-much-too-long-for-the-name-column-of-the-grid-0123456789.txt";
const char kShortName[] = "short.txt";

struct Geometry {
  qreal ratio = 1;
  QPoint origin;                                // of the grid's viewport in the window
  std::vector<std::pair<int, int>> columns;     // x and width, in the viewport
  std::map<QString, std::pair<int, int>> rows;  // by name: y and height, in the viewport

  // A cell's rectangle in the picture's pixels, inside its grid lines (drawn on the
  // last logical pixel of each row and column).
  QRect Cell(const QString& name, int column) const {
    const auto [y, h] = rows.at(name);
    const auto [x, w] = columns.at(column);
    return {qRound((origin.x() + x) * ratio), qRound((origin.y() + y) * ratio),
            qRound((w - 1) * ratio), qRound((h - 1) * ratio)};
  }
};

Geometry ReadGeometry(std::map<QString, QString>& report) {
  Geometry g;
  if (report["ratio"].toDouble() > 0) g.ratio = report["ratio"].toDouble();
  const QStringList viewport = report["viewport"].split(',');
  if (viewport.size() == 4) g.origin = QPoint(viewport[0].toInt(), viewport[1].toInt());
  for (const QString& column : report["columns"].split(';', Qt::SkipEmptyParts)) {
    const QStringList xw = column.split(',');
    g.columns.emplace_back(xw.value(0).toInt(), xw.value(1).toInt());
  }
  for (int r = 0; report.contains("row" + QString::number(r)); ++r) {
    const QString row = report["row" + QString::number(r)];
    const QStringList parts = row.split(',');
    if (parts.size() < 3) continue;
    const QString name = row.section(',', 2);
    g.rows[name] = {parts[0].toInt(), parts[1].toInt()};
  }
  return g;
}

// Runs the program's self test on the tree's root at the scale: it searches, saves the
// screenshot and reports what it shows (empty when it failed).
QString RunSelfTest(const FixtureTree& tree, const QString& scale, const QString& screenshot) {
  QProcess program;
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  // The program's own home: nothing it or the toolkit saves reaches the user's.
  const QTemporaryDir home;
  EXPECT_TRUE(home.isValid());
  env.insert("HOME", home.path());
  for (const char* var : {"XDG_CONFIG_HOME", "XDG_CACHE_HOME", "XDG_DATA_HOME"})
    env.insert(var, home.filePath(var));
  env.insert("QT_QPA_PLATFORM", "xcb");
  env.insert("QT_SCALE_FACTOR", scale);
  env.insert("KREVONA_SELF_TEST_SCREENSHOT", screenshot);
  program.setProcessEnvironment(env);
  program.start(KREVONA_GUI_BINARY, {QString::fromStdString(tree.root())});
  if (!program.waitForFinished(60000)) {
    ADD_FAILURE() << "the program did not end";
    return {};
  }
  QString out = QString::fromUtf8(program.readAllStandardOutput());
  if (program.exitCode() != 0) {
    ADD_FAILURE() << out.toStdString() << program.readAllStandardError().toStdString();
    return {};
  }
  return out;
}

QRect ReportedRect(const QString& value) {
  const QStringList parts = value.split(',');
  if (parts.size() != 4) return {};
  return {parts[0].toInt(), parts[1].toInt(), parts[2].toInt(), parts[3].toInt()};
}

TEST(RealWindow, SearchesAndShowsRowsOnXvfb) {
  ASSERT_FALSE(qEnvironmentVariableIsEmpty("DISPLAY")) << "run under tests/x11/with-xvfb.sh";
  const QString scale = qEnvironmentVariable("KREVONA_TEST_SCALE", QStringLiteral("1"));
  const QString screenshot =
      QStringLiteral(KREVONA_SCREENSHOT_DIR "/screenshot-x%1.png").arg(scale);
  FixtureTree tree;
  int files = 0;
  for (; files < 6; ++files)
    tree.File("folder/file-" + std::to_string(files) + (files % 2 ? ".txt" : ".png"), "x");
  for (const char* name : {kLongName, kShortName}) {
    tree.FileOfSize(std::string("folder/") + name, kWideSize);
    tree.SetMtime(std::string("folder/") + name, 1700000000);
    ++files;
  }

  QFile::remove(screenshot);
  const QString out = RunSelfTest(tree, scale, screenshot);
  auto report = ParseReport(out);
  ASSERT_FALSE(report.empty());
  EXPECT_EQ(report["rows"].toInt(), files);
  EXPECT_EQ(report["status1"], QString::number(files) + " file/s found");
  EXPECT_TRUE(report["status0"].startsWith("Searching completed in "));
  // The message boxes' icon is the same before and after the first file icon is drawn.
  EXPECT_EQ(report["error_icon_unchanged"], "1");

  QImage shot(screenshot);
  ASSERT_FALSE(shot.isNull());
  shot = shot.convertToFormat(QImage::Format_RGB32);
  Geometry g = ReadGeometry(report);
  EXPECT_EQ(g.ratio, scale.toDouble());
  EXPECT_GE(shot.width(), qRound(529 * g.ratio) - 2);
  EXPECT_GE(shot.height(), qRound(589 * g.ratio) - 2);

  // Not blank: many colours over the picture.
  QSet<QRgb> colours;
  for (int y = 0; y < shot.height(); y += 3) {
    for (int x = 0; x < shot.width(); x += 3) colours.insert(shot.pixel(x, y));
  }
  EXPECT_GT(colours.size(), 20);

  ASSERT_EQ(g.columns.size(), 4u);
  ASSERT_EQ(static_cast<int>(g.rows.size()), files);
  // Background: the empty area under the last row, in the Name column.
  int bottom = 0;
  for (const auto& [name, row] : g.rows) bottom = std::max(bottom, row.first + row.second);
  const QPoint below(qRound((g.origin.x() + g.columns[0].first + 30) * g.ratio),
                     qRound((g.origin.y() + bottom + 4) * g.ratio));
  const QRgb background = shot.pixel(below);

  // Every row shows its icon and name; the band below the rows is empty.
  for (const auto& [name, row] : g.rows) {
    SCOPED_TRACE(name.toStdString());
    EXPECT_GE(Ink(shot, g.Cell(name, 0).adjusted(2, 2, -2, -2), background), 20);
  }
  const QRect empty(below, QSize(qRound(g.columns[0].second * g.ratio) / 2, qRound(10 * g.ratio)));
  EXPECT_EQ(Ink(shot, empty, background), 0);

  // The long name stays in its cell: the rest of its row looks exactly like the row of
  // the short name (same folder, size and date).
  for (int column = 1; column < 4; ++column) {
    SCOPED_TRACE(column);
    const QRect long_cell = g.Cell(kLongName, column);
    const QRect short_cell = g.Cell(kShortName, column);
    ASSERT_EQ(long_cell.size(), short_cell.size());
    EXPECT_EQ(shot.copy(long_cell), shot.copy(short_cell));
  }
  // It is cut, not dropped: its cell is inked close to its right border ("…").
  const QRect long_name = g.Cell(kLongName, 0).adjusted(0, 2, 0, -2);
  EXPECT_GE(RightmostInk(shot, long_name, background), long_name.right() - qRound(12 * g.ratio));

  // The size text is whole: its last ink stands clear of the cell's right border.
  const QRect size_cell = g.Cell(kShortName, 2).adjusted(0, 2, 0, -2);
  const int size_ink = RightmostInk(shot, size_cell, background);
  EXPECT_GT(size_ink, size_cell.left() + qRound(20 * g.ratio));
  EXPECT_LT(size_ink, size_cell.right() - qRound(3 * g.ratio));
}

// At scale 2 on a screen of 1600 x 1000 pixels the design's place (690, 309 scaled)
// would put the main window partly off the screen: it is moved, and shrunk to the
// screen's height, and About and Options are shown wholly on the screen too.
TEST(RealWindow, StaysWhollyOnASmallScreen) {
  ASSERT_FALSE(qEnvironmentVariableIsEmpty("DISPLAY")) << "run under tests/x11/with-xvfb.sh";
  FixtureTree tree;
  tree.File("folder/a.txt", "x");
  const QTemporaryDir shots;
  ASSERT_TRUE(shots.isValid());
  auto report = ParseReport(RunSelfTest(tree, QStringLiteral("2"), shots.filePath("shot.png")));
  // In the toolkit's pixels: half the screen's.
  const QRect area = ReportedRect(report["area"]);
  ASSERT_EQ(area, QRect(0, 0, 800, 500));
  const QRect window = ReportedRect(report["window"]);
  EXPECT_TRUE(area.contains(window)) << report["window"].toStdString();
  // Moved just enough to the left; as tall as the screen, since it is taller than that.
  EXPECT_EQ(window.right(), area.right());
  EXPECT_EQ(window.top(), area.top());
  EXPECT_EQ(window.height(), area.height());
  EXPECT_EQ(report["rows"].toInt(), 1);  // and it still works
  for (const char* dialog : {"about", "options"}) {
    SCOPED_TRACE(dialog);
    const QRect place = ReportedRect(report[dialog]);
    EXPECT_FALSE(place.isEmpty());
    EXPECT_TRUE(area.contains(place)) << report[dialog].toStdString();
  }
}

}  // namespace
