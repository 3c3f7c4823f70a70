// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 Krevona File Finder developers
// The window as a keyboard user meets it: the toolbar keys and their tooltips, the
// mnemonics, the grid's keys and its popup menu from the keyboard; the whole text of a
// cut cell in a tooltip; the busy pointer during a run; the window on a small screen.
#include <gtest/gtest.h>

#include <QAccessible>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QDesktopServices>
#include <QHeaderView>
#include <QHelpEvent>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QScreen>
#include <QTableView>
#include <QTest>
#include <QTextDocument>
#include <QToolTip>
#include <QUrl>
#include <map>
#include <string>
#include <vector>

#include "app/about_dlg.h"
#include "app/config_dlg.h"
#include "app/digits_edit.h"
#include "app/flat_button.h"
#include "app/tests/app_test_support.h"
#include "tests/fixture_tree.h"

namespace krevona::app {
namespace {

using krevona::testing::FixtureTree;
using testing::MakeForm;

// Receives every file: URL that QDesktopServices::openUrl is asked to open.
class UrlRecorder : public QObject {
  Q_OBJECT

 public:
  UrlRecorder() { QDesktopServices::setUrlHandler(QStringLiteral("file"), this, "Open"); }
  ~UrlRecorder() override { QDesktopServices::unsetUrlHandler(QStringLiteral("file")); }
  std::vector<QString> paths;

  Q_INVOKABLE void Open(const QUrl& url) { paths.push_back(url.toLocalFile()); }
};

// A shown, active window over the files of `tree`, searched when asked.
std::unique_ptr<MainForm> ActiveForm(const FixtureTree& tree, bool search) {
  auto form = MakeForm({.args = {tree.root()}});
  form->move(0, 0);  // wholly on the small offscreen screen, for the menu's place
  form->show();
  form->activateWindow();
  EXPECT_TRUE(QTest::qWaitForWindowActive(form.get()));
  if (search) form->find_button_->click();
  return form;
}

// Makes the window the active one again (a dialog shown by a key took it over).
void Reactivate(MainForm& form) {
  if (form.isActiveWindow()) return;
  form.activateWindow();
  EXPECT_TRUE(QTest::qWaitForWindowActive(&form));
}

void SelectRows(MainForm& form, int top, int bottom) {
  form.grid_->selectionModel()->select(
      QItemSelection(form.model().index(top, 0), form.model().index(bottom, 3)),
      QItemSelectionModel::ClearAndSelect);
}

QString RowPath(MainForm& form, int row) {
  return QString::fromStdString(testing::CellText(form, row, 1) + "/" +
                                testing::CellText(form, row, 0));
}

TEST(Keys, ToolbarKeysClickTheirButtonsFromAnyField) {
  FixtureTree tree;
  tree.File("a.txt");
  auto form = ActiveForm(tree, false);
  AboutDialog about;
  ConfigDialog config;
  form->SetDialogs(&about, &config);
  int folder_asked = 0;
  int save_asked = 0;
  form->dialogs.select_directory = [&](QWidget*) {
    ++folder_asked;
    return std::optional<QString>();
  };
  form->dialogs.save_file_name = [&](QWidget*) {
    ++save_asked;
    return std::optional<SaveDialogAnswer>();
  };
  struct Case {
    FlatButton* button;
    QKeyCombination key;
    const char* tooltip;
  };
  const Case cases[] = {
      {form->select_dir_button_, Qt::ControlModifier | Qt::Key_O, "Select dir (Ctrl+O)"},
      {form->save_button_, Qt::ControlModifier | Qt::Key_S, "Save results (Ctrl+S)"},
      {form->copy_results_button_, Qt::ControlModifier | Qt::ShiftModifier | Qt::Key_C,
       "Copy results (Ctrl+Shift+C)"},
      {form->about_button_, QKeyCombination(Qt::Key_F1), "About (F1)"},
      {form->find_button_, QKeyCombination(Qt::Key_F5), "Find! (F5)"},
  };
  std::map<FlatButton*, int> clicks;
  for (FlatButton* b : form->findChildren<FlatButton*>())
    QObject::connect(b, &FlatButton::clicked, [&clicks, b] { ++clicks[b]; });
  for (QWidget* field :
       std::initializer_list<QWidget*>{form->name_edit_, form->max_size_edit_, form->grid_}) {
    SCOPED_TRACE(field->objectName().toStdString());
    field->setFocus();
    QGuiApplication::clipboard()->setText(QStringLiteral("before"));
    for (const Case& c : cases) {
      SCOPED_TRACE(c.tooltip);
      EXPECT_EQ(c.button->toolTip(), c.tooltip);
      clicks.clear();
      QTest::keyClick(field, c.key.key(), c.key.keyboardModifiers());
      EXPECT_EQ(clicks, (std::map<FlatButton*, int>{{c.button, 1}}));
      Reactivate(*form);
      field->setFocus();
    }
  }
  EXPECT_EQ(folder_asked, 3);
  EXPECT_EQ(save_asked, 3);
  EXPECT_TRUE(about.isVisible());
  EXPECT_EQ(QGuiApplication::clipboard()->text(), "a.txt");  // Copy results after Find!
  EXPECT_EQ(form->model().rowCount(), 1);
  EXPECT_EQ(form->options_button_->toolTip(), "Options (Alt+O)");
  EXPECT_EQ(form->stop_button_->toolTip(), "Stop (Shift+F5)");
  about.hide();
}

TEST(Keys, MnemonicsUnderlineALetterAndFocusToggleOrClick) {
  FixtureTree tree;
  auto form = ActiveForm(tree, false);
  AboutDialog about;
  ConfigDialog config;
  form->SetDialogs(&about, &config);
  int folder_asked = 0;
  form->dialogs.select_directory = [&](QWidget*) {
    ++folder_asked;
    return std::optional<QString>();
  };
  // The text with its mark; the accessible name stays the caption.
  struct Marked {
    QWidget* control;
    const char* text;
    const char* accessible;
  };
  const Marked marked[] = {
      {form->select_dir_button_, "Select &dir", "Select dir"},
      {form->save_button_, "&Save results", "Save results"},
      {form->copy_results_button_, "&Copy results", "Copy results"},
      {form->options_button_, "&Options", "Options"},
      {form->about_button_, "&About", "About"},
      {form->find_button_, "&Find!", "Find!"},
      {form->stop_button_, "Stop", "Stop"},
      {form->name_label_, "File &name", "File name"},
      {form->content_label_, "Find con&tent", "Find content"},
      {form->path_label_, "&Path", "Path"},
      {form->size_label_, "Si&ze", "Size"},
      {form->exclude_label_, "&Exclude names", "Exclude names"},
      {form->hex_box_, "&Hex", "Hex"},
      {form->unicode_box_, "&Unicode", "Unicode"},
      {form->ignore_case_box_, "I&gnore case", "Ignore case"},
      {form->subdirs_box_, "Su&bdirs", "Subdirs"},
  };
  for (const Marked& m : marked) {
    SCOPED_TRACE(m.text);
    QString text;
    if (auto* b = qobject_cast<QAbstractButton*>(m.control)) text = b->text();
    if (auto* l = qobject_cast<QLabel*>(m.control)) text = l->text();
    EXPECT_EQ(text, m.text);
    EXPECT_EQ(m.control->accessibleName(), m.accessible);
  }
  // The fields keep their labels' plain captions as their names too.
  EXPECT_EQ(form->name_edit_->accessibleName(), "File name");
  EXPECT_EQ(form->exclude_edit_->accessibleName(), "Exclude names");

  // Focus to the fields, from wherever it is.
  const std::pair<Qt::Key, QWidget*> focus[] = {
      {Qt::Key_T, form->content_edit_},  {Qt::Key_P, form->path_edit_},
      {Qt::Key_Z, form->min_size_edit_}, {Qt::Key_E, form->exclude_edit_},
      {Qt::Key_N, form->name_edit_},
  };
  for (const auto& [key, field] : focus) {
    SCOPED_TRACE(field->objectName().toStdString());
    QTest::keyClick(QApplication::focusWidget(), key, Qt::AltModifier);
    EXPECT_TRUE(QTest::qWaitFor([field = field] { return field->hasFocus(); }));
  }
  // Toggles: each turns its box over, and again.
  const std::pair<Qt::Key, QCheckBox*> toggles[] = {
      {Qt::Key_H, form->hex_box_},
      {Qt::Key_U, form->unicode_box_},
      {Qt::Key_G, form->ignore_case_box_},
      {Qt::Key_B, form->subdirs_box_},
  };
  for (const auto& [key, box] : toggles) {
    SCOPED_TRACE(box->objectName().toStdString());
    const bool before = box->isChecked();
    for (const bool want : {!before, before}) {
      QTest::keyClick(QApplication::focusWidget(), key, Qt::AltModifier);
      EXPECT_TRUE(QTest::qWaitFor([box = box, want] { return box->isChecked() == want; }));
    }
  }
  // Buttons: Alt+D asks for a folder, Alt+A shows About, Alt+O Options.
  form->name_edit_->setFocus();
  QTest::keyClick(form->name_edit_, Qt::Key_D, Qt::AltModifier);
  EXPECT_TRUE(QTest::qWaitFor([&] { return folder_asked == 1; }));
  QTest::keyClick(form->name_edit_, Qt::Key_A, Qt::AltModifier);
  EXPECT_TRUE(QTest::qWaitFor([&] { return about.isVisible(); }));
  Reactivate(*form);
  form->name_edit_->setFocus();
  QTest::keyClick(form->name_edit_, Qt::Key_O, Qt::AltModifier);
  EXPECT_TRUE(QTest::qWaitFor([&] { return config.isVisible(); }));
  about.hide();
  config.hide();
}

TEST(Keys, EnterAndEscapeOutsideTheGridDoNothing) {
  FixtureTree tree;
  tree.File("a.txt");
  auto form = ActiveForm(tree, true);
  SelectRows(*form, 0, 0);
  UrlRecorder opened;
  int clicks = 0;
  for (FlatButton* b : form->findChildren<FlatButton*>())
    QObject::connect(b, &FlatButton::clicked, [&clicks] { ++clicks; });
  for (QWidget* field : std::initializer_list<QWidget*>{
           form->name_edit_, form->content_edit_, form->path_edit_, form->min_size_edit_,
           form->max_size_edit_, form->exclude_edit_, form->hex_box_, form->subdirs_box_}) {
    SCOPED_TRACE(field->objectName().toStdString());
    field->setFocus();
    for (Qt::Key key : {Qt::Key_Return, Qt::Key_Enter, Qt::Key_Escape}) QTest::keyClick(field, key);
  }
  QApplication::processEvents();
  EXPECT_EQ(clicks, 0);
  EXPECT_TRUE(opened.paths.empty());
  EXPECT_FALSE(form->hex_box_->isChecked());
  EXPECT_TRUE(form->subdirs_box_->isChecked());
  EXPECT_TRUE(form->isVisible());
}

TEST(Keys, GridKeysActOnTheTopSelectedRow) {
  FixtureTree tree;
  for (const char* name : {"a.txt", "b.txt", "c.txt", "d.txt"}) tree.File(name);
  auto form = ActiveForm(tree, true);
  ASSERT_EQ(form->model().rowCount(), 4);
  form->grid_->setFocus();
  UrlRecorder opened;

  // Enter and the keypad's Enter open the top row of the selection.
  SelectRows(*form, 1, 2);
  QTest::keyClick(form->grid_, Qt::Key_Return);
  QTest::keyClick(form->grid_, Qt::Key_Enter, Qt::KeypadModifier);
  EXPECT_EQ(opened.paths, (std::vector<QString>{RowPath(*form, 1), RowPath(*form, 1)}));

  // Ctrl+Enter is "Open directory", Delete "Delete selected": their menu items run
  // (their handlers, tested with the items, held back here: no file manager is asked
  // and nothing goes to the trash).
  std::map<QAction*, int> triggered;
  for (QAction* item : {form->open_folder_action_, form->delete_selected_action_}) {
    QObject::disconnect(item, &QAction::triggered, form.get(), nullptr);
    QObject::connect(item, &QAction::triggered, [&triggered, item] { ++triggered[item]; });
  }
  QTest::keyClick(form->grid_, Qt::Key_Return, Qt::ControlModifier);
  QTest::keyClick(form->grid_, Qt::Key_Enter, Qt::ControlModifier | Qt::KeypadModifier);
  QTest::keyClick(form->grid_, Qt::Key_Delete);
  EXPECT_EQ(triggered, (std::map<QAction*, int>{{form->open_folder_action_, 2},
                                                {form->delete_selected_action_, 1}}));
  EXPECT_EQ(opened.paths.size(), 2u);
  EXPECT_EQ(form->model().rowCount(), 4);

  // Ctrl+C puts the selected files on the clipboard as files, not a cell's text.
  QGuiApplication::clipboard()->clear();
  QTest::keyClick(form->grid_, Qt::Key_C, Qt::ControlModifier);
  const QMimeData* data = QGuiApplication::clipboard()->mimeData();
  ASSERT_NE(data, nullptr);
  ASSERT_EQ(data->urls().size(), 2);
  EXPECT_EQ(data->urls()[0].toLocalFile(), RowPath(*form, 1));
  EXPECT_EQ(data->urls()[1].toLocalFile(), RowPath(*form, 2));

  // Ctrl+A selects every row.
  QTest::keyClick(form->grid_, Qt::Key_A, Qt::ControlModifier);
  EXPECT_EQ(form->SelectionRows(), std::make_pair(0, 3));
}

TEST(Keys, ShiftF10AndTheMenuKeyOpenTheMenuAtTheTopSelectedRow) {
  FixtureTree tree;
  for (int i = 0; i < 8; ++i) tree.File("f" + std::to_string(i) + ".txt");
  auto form = ActiveForm(tree, true);
  form->grid_->setFocus();
  const std::pair<Qt::Key, Qt::KeyboardModifiers> keys[] = {{Qt::Key_F10, Qt::ShiftModifier},
                                                            {Qt::Key_Menu, Qt::NoModifier}};
  for (const auto& [key, modifiers] : keys) {
    SCOPED_TRACE(key);
    // Rows 2 to 4 selected, from the Path column on, the current cell at the bottom.
    form->grid_->selectionModel()->setCurrentIndex(form->model().index(4, 2),
                                                   QItemSelectionModel::NoUpdate);
    form->grid_->selectionModel()->select(
        QItemSelection(form->model().index(2, 1), form->model().index(4, 2)),
        QItemSelectionModel::ClearAndSelect);
    QTest::keyClick(form->grid_, key, modifiers);
    ASSERT_TRUE(QTest::qWaitFor([&] { return form->row_menu_->isVisible(); }));
    EXPECT_EQ(form->row_menu_->activeAction(), form->open_file_action_);
    const QRect cell = form->grid_->visualRect(form->model().index(2, 1));
    EXPECT_EQ(form->row_menu_->pos(), form->grid_->viewport()->mapToGlobal(cell.bottomLeft()));
    // The selection stays as it was.
    EXPECT_EQ(form->SelectionRows(), std::make_pair(2, 4));
    form->row_menu_->close();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !form->row_menu_->isVisible(); }));
  }
}

// Sends a tooltip request for the cell to the grid and answers the tooltip's text, or
// nothing when none shows.
std::optional<QString> CellToolTip(MainForm& form, int row, int column) {
  QWidget* viewport = form.grid_->viewport();
  const QPoint at = form.grid_->visualRect(form.model().index(row, column)).center();
  QHelpEvent event(QEvent::ToolTip, at, viewport->mapToGlobal(at));
  QApplication::sendEvent(viewport, &event);
  if (!QToolTip::isVisible()) return std::nullopt;
  return QToolTip::text();
}

TEST(CellToolTips, OnlyACutNameOrPathShowsItsWholeText) {
  FixtureTree tree;
  const std::string name = "a-long-name-with <b>markup & more-0123456789.txt";
  tree.File(name);
  auto form = ActiveForm(tree, true);
  ASSERT_EQ(form->model().rowCount(), 1);
  QHeaderView* header = form->grid_->horizontalHeader();
  const QString path = QString::fromStdString(testing::CellText(*form, 0, 1));
  // Room for every column at the widths set below.
  form->resize(2400, 700);
  QApplication::processEvents();
  const QFontMetrics metrics(form->grid_->font());

  // Wide enough: no tooltip anywhere in the row.
  header->resizeSection(0, metrics.horizontalAdvance(QString::fromStdString(name)) + 40);
  header->resizeSection(1, metrics.horizontalAdvance(path) + 20);
  for (int column = 0; column < 4; ++column) {
    SCOPED_TRACE(column);
    EXPECT_EQ(CellToolTip(*form, 0, column), std::nullopt);
  }
  // Cut: the whole text, as plain text (the markup shown, not applied).
  header->resizeSection(0, 60);
  header->resizeSection(1, 60);
  for (const auto& [column, text] :
       {std::pair{0, QString::fromStdString(name)}, std::pair{1, path}}) {
    SCOPED_TRACE(column);
    const std::optional<QString> tip = CellToolTip(*form, 0, column);
    ASSERT_TRUE(tip.has_value());
    EXPECT_EQ(*tip, Qt::convertFromPlainText(text, Qt::WhiteSpaceNormal));
    // The size and date cells beside them show none: the tip goes.
    for (int other : {2, 3}) {
      CellToolTip(*form, 0, other);
      EXPECT_TRUE(QTest::qWaitFor([] { return !QToolTip::isVisible(); }));
    }
  }
  const std::optional<QString> tip = CellToolTip(*form, 0, 0);
  ASSERT_TRUE(tip.has_value());
  EXPECT_TRUE(tip->contains("&lt;b&gt;markup &amp; more"));
  QToolTip::hideText();
}

TEST(BusyPointer, OverTheGridDuringARunOnly) {
  FixtureTree tree;
  for (int i = 0; i < 60; ++i) tree.File("f" + std::to_string(i) + ".txt");
  MainForm* window = nullptr;
  struct Seen {
    Qt::CursorShape grid;
    Qt::CursorShape fields;
    QString title;
    QString time;
    QString count;
  };
  std::vector<Seen> seen;
  std::function<void()> during;
  int run_start = 0;  // the entries before the run
  testing::HookedFileSystem fs([&](int entries) {
    if (entries != run_start + 20) return;
    seen.push_back({window->grid_->viewport()->cursor().shape(),
                    window->name_edit_->cursor().shape(), window->windowTitle(),
                    window->time_panel_->text(), window->count_panel_->text()});
    if (during) during();
  });
  auto form = MakeForm({.args = {tree.root()}, .file_system = &fs, .search_threads = 1});
  window = form.get();
  form->show();
  const Qt::CursorShape idle = form->grid_->viewport()->cursor().shape();
  const Qt::CursorShape field = form->name_edit_->cursor().shape();
  EXPECT_NE(idle, Qt::BusyCursor);
  form->time_panel_->setText("Searching completed in 1.00 s");
  form->count_panel_->setText("7 file/s found");

  // A whole run: busy in the middle, the status texts and the caption as they were.
  run_start = fs.entries;
  form->find_button_->click();
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_EQ(seen[0].grid, Qt::BusyCursor);
  EXPECT_EQ(seen[0].fields, field);  // the fields stay usable as ever
  EXPECT_EQ(seen[0].title, "Krevona File Finder");
  EXPECT_EQ(seen[0].time, "Searching completed in 1.00 s");
  EXPECT_EQ(seen[0].count, "7 file/s found");
  EXPECT_EQ(form->grid_->viewport()->cursor().shape(), idle);
  EXPECT_EQ(form->windowTitle(), "Krevona File Finder");

  // Stopped: normal at once, while the run unwinds.
  Qt::CursorShape after_stop = Qt::BusyCursor;
  during = [&] {
    window->stop_button_->click();
    after_stop = window->grid_->viewport()->cursor().shape();
  };
  run_start = fs.entries;
  form->find_button_->click();
  EXPECT_EQ(after_stop, idle);
  EXPECT_EQ(form->grid_->viewport()->cursor().shape(), idle);

  // Ended by an error: normal again behind the box.
  Qt::CursorShape in_box = Qt::BusyCursor;
  during = [] { throw std::runtime_error("Folder listing failed"); };
  const ErrorBoxHandler previous = SetErrorBoxHandler([&](const QString&, const QString&) {
    in_box = window->grid_->viewport()->cursor().shape();
    return ErrorChoice::kOk;
  });
  run_start = fs.entries;
  form->find_button_->click();
  SetErrorBoxHandler(previous);
  EXPECT_EQ(in_box, idle);
  EXPECT_EQ(form->grid_->viewport()->cursor().shape(), idle);
  EXPECT_EQ(seen.size(), 3u);
  EXPECT_EQ(seen[2].grid, Qt::BusyCursor);
}

TEST(ScreenPlace, TheWindowsStayOnASmallScreen) {
  // The offscreen screen is smaller than the design's place and size ask for.
  const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
  ASSERT_LT(area.width(), 690 + 529);
  auto form = MakeForm();
  AboutDialog about;
  ConfigDialog config;
  form->SetDialogs(&about, &config);
  EXPECT_EQ(form->pos(), QPoint(690, 309));  // the design's, until it is fitted
  form->FitOnScreen();
  const QRect placed = form->frameGeometry();
  EXPECT_TRUE(area.contains(placed)) << placed.x() << "," << placed.y();
  // Moved just enough: it touches the right edge; as tall as designed, or the area.
  EXPECT_EQ(placed.right(), area.right());
  EXPECT_EQ(form->width(), 529);
  EXPECT_EQ(form->height(), std::min(589, area.height()));
  form->show();
  form->FitOnScreen();  // again with the frame the platform adds
  EXPECT_TRUE(area.contains(form->frameGeometry()));
  for (FlatButton* button : {form->about_button_, form->options_button_}) button->click();
  for (QWidget* dialog : {static_cast<QWidget*>(&about), static_cast<QWidget*>(&config)}) {
    SCOPED_TRACE(dialog->objectName().toStdString());
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_TRUE(area.contains(dialog->frameGeometry()))
        << dialog->frameGeometry().x() << "," << dialog->frameGeometry().y() << " "
        << dialog->frameGeometry().width() << "x" << dialog->frameGeometry().height();
  }
  EXPECT_EQ(about.size(), QSize(544, 442));  // fixed sizes stay
  EXPECT_EQ(config.size(), QSize(264, 149));
  about.hide();
  config.hide();
}

}  // namespace
}  // namespace krevona::app

#include "keys_window_test.moc"
