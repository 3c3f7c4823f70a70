// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 Krevona File Finder developers
// The windows as designed: controls, captions, places, initial states, tab order,
// accessible names, the layout on resize, the start-up argument and the small handlers.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAccessible>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QFile>
#include <QFileDialog>
#include <QFontMetrics>
#include <QFrame>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QTableView>
#include <QTest>
#include <QTimer>

#include "app/about_dlg.h"
#include "app/config_dlg.h"
#include "app/digits_edit.h"
#include "app/flat_button.h"
#include "app/tests/app_test_support.h"
#include "tests/fixture_tree.h"

namespace krevona::app {
namespace {

using testing::MakeForm;

// The caption as shown: a mnemonic's "&" only underlines the letter after it.
QString Shown(const QString& text) {
  QString shown;
  for (qsizetype i = 0; i < text.size(); ++i) {
    // An "&" with a character after it is dropped and that character is taken as it is: "&Find"
    // gives "Find" and "a&&b" gives "a&b". A trailing "&" has nothing to underline and stays.
    if (text[i] == QLatin1Char('&') && i + 1 < text.size()) ++i;
    shown += text[i];
  }
  return shown;
}

// Buttons, check boxes and labels lose their mnemonic mark; a line edit's text is returned raw,
// since "&" is plain text there. Any other widget gives an empty string, so its table row should
// carry nullptr as the caption.
QString Caption(QWidget* w) {
  if (auto* b = qobject_cast<QAbstractButton*>(w)) return Shown(b->text());
  if (auto* l = qobject_cast<QLabel*>(w)) return Shown(l->text());
  if (auto* e = qobject_cast<QLineEdit*>(w)) return e->text();
  return {};
}

// One row of a design table, read by CheckControls. The place has three forms: {} checks no
// geometry, a zero width checks the corner only, and a full rectangle checks position and size. A
// corner-only place at 0,0 equals {} and would go unchecked.
struct Control {
  const char* name;
  const char* caption;  // nullptr: not checked
  QRect place;          // empty size: only the top-left corner is given
  bool visible;
  int checked;  // -1: not a check box
};

// Main window controls as designed, places relative to their panel.
const Control kMainWindowControls[] = {
    {"Panel1", nullptr, {0, 0, 529, 64}, true, -1},
    {"Panel2", nullptr, {0, 64, 529, 502}, true, -1},
    {"StatusBar1", nullptr, {0, 566, 529, 23}, true, -1},
    // Toolbar places follow the buttons' common width (ToolbarButtonsShareOneWidth).
    {"SpeedButton2", "Select dir", {}, true, -1},
    {"SpeedButton3", "Save results", {}, true, -1},
    {"SpeedButton5", "Copy results", {}, true, -1},
    {"SpeedButton6", "Options", {}, true, -1},
    {"SpeedButton4", "About", {}, true, -1},
    {"SpeedButton7", "Find!", {}, true, -1},
    {"SpeedButton8", "Stop", {}, false, -1},
    {"Label1", "File name", {16, 16, 0, 0}, true, -1},
    {"Edit1", "", {16, 32, 500, 23}, true, -1},
    {"Label2", "Find content", {16, 72, 0, 0}, true, -1},
    {"CheckBox3", "Ignore case", {288, 64, 80, 19}, true, 0},
    {"CheckBox1", "Hex", {389, 64, 41, 19}, true, 0},
    {"CheckBox2", "Unicode", {452, 64, 64, 19}, true, 0},
    {"Edit2", "", {16, 88, 500, 23}, true, -1},
    {"Label3", "Path", {16, 128, 0, 0}, true, -1},
    {"CheckBox4", "Subdirs", {452, 124, 59, 19}, true, 1},
    {"Edit3", "", {16, 144, 500, 23}, true, -1},
    {"Label4", "Size", {16, 184, 0, 0}, true, -1},
    {"Edit7", "", {16, 200, 100, 23}, true, -1},
    {"Label6", "-", {124, 204, 0, 0}, true, -1},
    {"Edit5", "", {136, 200, 100, 23}, true, -1},
    {"Label5", "Exclude names", {256, 184, 0, 0}, true, -1},
    {"Edit6", "", {256, 200, 260, 23}, true, -1},
    {"SG", nullptr, {16, 240, 500, 136}, true, -1},
};

// Finds each control by object name at any depth below the window, so the names must be unique
// within it. A missing control ends the whole check, because ASSERT_NE returns from this function;
// a mere mismatch is recorded and the loop goes on.
void CheckControls(QWidget* window, const Control* begin, const Control* end) {
  for (const Control* c = begin; c != end; ++c) {
    SCOPED_TRACE(c->name);
    auto* w = window->findChild<QWidget*>(QLatin1String(c->name));
    ASSERT_NE(w, nullptr);
    if (c->caption) {
      EXPECT_EQ(Caption(w), QString::fromUtf8(c->caption));
    }
    // isVisibleTo asks whether the control would show along with its window, so the tables can be
    // checked on a window that was never shown.
    EXPECT_EQ(w->isVisibleTo(window), c->visible);
    // Rows that leave the loop here or at the zero width below do not reach the accessible name
    // check at its end; only rows with a full size do.
    if (c->place == QRect()) continue;  // no place given
    EXPECT_EQ(w->pos(), c->place.topLeft());
    if (c->place.width() == 0) continue;
    if (c->checked >= 0) {
      // A check box may be wider than designed when the desktop font needs it.
      EXPECT_EQ(w->width(), std::max(c->place.width(), w->sizeHint().width()));
      EXPECT_EQ(w->height(), c->place.height());
      // The cast is used without a null test, so `checked` may be 0 or 1 only in rows that name a
      // check box; all others need -1.
      EXPECT_EQ(qobject_cast<QCheckBox*>(w)->isChecked(), c->checked == 1);
    } else {
      EXPECT_EQ(w->size(), c->place.size());
    }
    EXPECT_FALSE(w->accessibleName().isEmpty());
  }
}

TEST(MainWindowTest, ControlsAsDesigned) {
  auto form = MakeForm();
  EXPECT_EQ(form->objectName(), "Form1");
  EXPECT_EQ(form->windowTitle(), "Krevona File Finder");
  EXPECT_EQ(form->size(), QSize(529, 589));
  EXPECT_EQ(form->pos(), QPoint(690, 309));
  CheckControls(form.get(), std::begin(kMainWindowControls), std::end(kMainWindowControls));

  // Edits are named after their labels for screen readers.
  EXPECT_EQ(form->name_edit_->accessibleName(), "File name");
  EXPECT_EQ(form->content_edit_->accessibleName(), "Find content");
  EXPECT_EQ(form->path_edit_->accessibleName(), "Path");
  EXPECT_EQ(form->exclude_edit_->accessibleName(), "Exclude names");
  for (FlatButton* b :
       {form->select_dir_button_, form->save_button_, form->copy_results_button_,
        form->options_button_, form->about_button_, form->find_button_, form->stop_button_}) {
    // A screen reader should speak the caption without its "&", hence the comparison with Shown
    // and not with the raw text.
    EXPECT_EQ(b->accessibleName(), Shown(b->text()));
    EXPECT_EQ(b->focusPolicy(), Qt::NoFocus);
    EXPECT_FALSE(b->icon().isNull()) << b->objectName().toStdString();
  }
  EXPECT_FALSE(form->windowIcon().isNull());

  // Status bar: panels of 300 and at least 50 pixels, empty at start.
  EXPECT_EQ(form->time_panel_->width(), 300);
  EXPECT_GE(form->count_panel_->width(), 50);
  EXPECT_TRUE(form->time_panel_->text().isEmpty());
  EXPECT_TRUE(form->count_panel_->text().isEmpty());
  // Screen readers get what a panel shows as its name, the panel's role as its
  // description, and the name follows the text.
  const struct {
    QLabel* panel;
    const char* role;
  } panels[] = {{form->time_panel_, "Search time"}, {form->count_panel_, "Files found"}};
  for (const auto& p : panels) {
    // The interface is fetched before the text changes, so the name read below has to follow the
    // label rather than be a copy made when the label was created. Clearing the panel afterwards
    // restores its initial state.
    QAccessibleInterface* a = QAccessible::queryAccessibleInterface(p.panel);
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->text(QAccessible::Description), p.role);
    p.panel->setText(QStringLiteral("12 file/s found"));
    EXPECT_EQ(a->text(QAccessible::Name), "12 file/s found");
    p.panel->clear();
  }

  // The grid: header row as the view's header and one blank row; cells, not rows.
  EXPECT_EQ(form->model().rowCount(), 1);
  EXPECT_EQ(form->model().columnCount(), 4);
  const QStringList headers = {"Name", "Path", "Size", "Modif.date"};
  for (int c = 0; c < 4; ++c) {
    EXPECT_EQ(form->model().headerData(c, Qt::Horizontal, Qt::DisplayRole).toString(), headers[c]);
    EXPECT_EQ(testing::CellText(*form, 0, c), "");
  }
  EXPECT_EQ(form->grid_->selectionBehavior(), QAbstractItemView::SelectItems);
  EXPECT_EQ(form->grid_->selectionMode(), QAbstractItemView::ContiguousSelection);
  EXPECT_EQ(form->grid_->editTriggers(), QAbstractItemView::NoEditTriggers);
  EXPECT_FALSE(form->grid_->isSortingEnabled());
  EXPECT_FALSE(form->grid_->verticalHeader()->isVisible() && form->isVisible());
  EXPECT_EQ(form->grid_->horizontalHeader()->sectionResizeMode(0), QHeaderView::Interactive);

  // The popup menu, items in order.
  QStringList items;
  // Object name and caption are joined into one string per item, so a single list comparison
  // checks the identifiers, the captions, the separators and their order.
  for (QAction* a : form->row_menu_->actions()) {
    items << (a->objectName() + "=" + (a->isSeparator() ? QString("-") : a->text()));
  }
  EXPECT_EQ(items,
            QStringList({"MenuItem1=Open file", "MenuItem2=Open directory", "Separator1=-",
                         "MenuItem3=Copy selected", "Separator2=-", "MenuItem5=Delete selected"}));
  EXPECT_EQ(form->grid_->contextMenuPolicy(), Qt::CustomContextMenu);
}

TEST(MainWindowTest, TabOrderFollowsTheDesign) {
  auto form = MakeForm();
  form->show();
  const QStringList expected = {"Edit1",     "Edit2",     "Edit3",     "SG",
                                "CheckBox1", "CheckBox2", "CheckBox3", "CheckBox4",
                                "Edit5",     "Edit6",     "Edit7"};
  // The focus chain is a ring through all widgets of the window, also those the Tab key skips. The
  // walk starts at the name field, keeps what Tab would stop at, and ends on coming round again;
  // the limit of 40 kept widgets bounds the list if the start is not met.
  QStringList order;
  QWidget* w = form->name_edit_;
  do {
    if ((w->focusPolicy() & Qt::TabFocus) && w->isVisibleTo(form.get()) && w->isEnabled()) {
      order << w->objectName();
    }
    w = w->nextInFocusChain();
  } while (w != form->name_edit_ && order.size() < 40);
  EXPECT_EQ(order, expected);
  // Whether the window gets the focus depends on the desktop the test runs under, so no focus at
  // all is accepted as well; focus on any other widget is not.
  EXPECT_EQ(
      QApplication::focusWidget() == nullptr || QApplication::focusWidget() == form->name_edit_,
      true);
}

// Only the first argument counts, even when it is empty: {"", "second"} leaves the field empty and
// does not fall back to the second. Spaces, a trailing slash and backslashes must come through as
// they were given.
TEST(MainWindowTest, FirstArgumentGoesToPathUnchanged) {
  struct Case {
    std::vector<std::string> args;
    QString path;
  };
  const Case cases[] = {
      {{}, ""},
      {{"/some/folder with spaces"}, "/some/folder with spaces"},
      {{"/data/", "ignored", "too"}, "/data/"},
      {{"", "second"}, ""},
      {{"relative\\name"}, "relative\\name"},
  };
  for (const Case& c : cases) {
    auto form = MakeForm({.args = c.args});
    EXPECT_EQ(form->path_edit_->text(), c.path);
  }
  // A folder name that is not UTF-8 is searched with its own bytes while the field
  // shows it unchanged; once edited, the field's text counts.
  auto form = MakeForm({.args = {"/tmp/caf\xe9"}});
  // A lone 0xE9 byte is not valid UTF-8 and would not survive the way into a QString and back, so
  // this equality holds only if the argument's bytes are kept beside the field's text.
  EXPECT_EQ(form->PathBytes(), "/tmp/caf\xe9");
  form->path_edit_->setText("/tmp/other");
  EXPECT_EQ(form->PathBytes(), "/tmp/other");
}

TEST(MainWindowTest, UnknownCodePageIsAStartUpErrorNamingIt) {
  // Set before the form is made, since the error is expected from MakeForm itself. The message
  // must contain the rejected value, so that the user can tell which setting to correct.
  qputenv("KREVONA_CODEPAGE", "4242");
  try {
    MakeForm();
    ADD_FAILURE() << "no error";
  } catch (const std::exception& e) {
    EXPECT_NE(std::string(e.what()).find("4242"), std::string::npos) << e.what();
  }
  // The tests share one process, so a value left in the environment would make later forms fail to
  // start. The catch above keeps the expected exception from skipping this line.
  qunsetenv("KREVONA_CODEPAGE");
}

TEST(MainWindowTest, SizeFieldsTakeOnlyDigitsFromTheKeyboardButAnyPaste) {
  auto form = MakeForm();
  form->show();
  for (DigitsEdit* edit : {form->min_size_edit_, form->max_size_edit_}) {
    edit->setFocus();
    // Of the eight keys only 1, 2, 3 and 4 are taken: letter, minus, space and point are dropped
    // one by one without ending the input. Backspace is no digit either but must still work, which
    // gives "123".
    QTest::keyClicks(edit, "12a-3 .4");
    EXPECT_EQ(edit->text(), "1234");
    QTest::keyClick(edit, Qt::Key_Backspace);
    EXPECT_EQ(edit->text(), "123");
    // The paste arrives as a key press too, Ctrl+V, and must pass the digit filter. Its text is
    // not filtered: "x9" is appended to "123" as it is.
    QGuiApplication::clipboard()->setText("x9");
    QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(edit->text(), "123x9");
  }
  // The counter-check: an ordinary field takes letters and points from the same kind of key
  // presses.
  QTest::keyClicks(form->name_edit_, "a.b");
  EXPECT_EQ(form->name_edit_->text(), "a.b");
}

// The Size column's width: the widest size texts (one short of the next unit) in the
// grid's font, plus 10.
int WidestSizeTextPlus10(MainForm& form) {
  const QFontMetrics metrics(form.grid_->font());
  // All four texts are measured because the unit letters differ in width in a proportional font,
  // and which one is widest depends on the font in use.
  int widest = 0;
  for (const char* text : {"1024.00 kB", "1024.00 MB", "1024.00 GB", "1024.00 TB"})
    widest = std::max(widest, metrics.horizontalAdvance(QLatin1String(text)));
  return widest + 10;
}

// Column widths as the layout must give them for the grid's current width.
void ExpectColumns(MainForm& form) {
  const QFontMetrics metrics(form.grid_->font());
  QHeaderView* header = form.grid_->horizontalHeader();
  const int size_width = WidestSizeTextPlus10(form);
  const int date_width = metrics.horizontalAdvance("2222-22-22 22:22:22") + 10;
  EXPECT_EQ(header->sectionSize(2), size_width);
  EXPECT_EQ(header->sectionSize(3), date_width);
  // What the two fixed columns leave is halved, less 10 for each half. A grid 497 wide with fixed
  // columns of 80 and 140 leaves 277, and 277 / 2 - 10 gives 128. A negative result is replaced by
  // 64, while zero is kept as zero.
  const int half = (form.grid_->width() - size_width - date_width) / 2 - 10;
  EXPECT_EQ(header->sectionSize(0), half < 0 ? 64 : half);
  EXPECT_EQ(header->sectionSize(1), header->sectionSize(0));
}

TEST(MainWindowTest, ResizeLaysOutGridEditsAndColumns) {
  auto form = MakeForm();
  ExpectColumns(*form);  // at creation, on the design width
  form->show();
  // Lets the resize that comes with showing the window reach the layout. Until then the grid has
  // its design size of 500 by 136, as ControlsAsDesigned checks; afterwards it is 529 - 2 * 16 =
  // 497 wide.
  QApplication::processEvents();
  // Shown at the design size: a 16-pixel margin around the grid.
  EXPECT_EQ(form->grid_->geometry(), QRect(16, 240, 497, 502 - 240 - 16));
  ExpectColumns(*form);

  // The window grows by 100 pixels below. The fixed columns do not change, so the name and path
  // columns share the gain and each must be exactly 50 wider.
  const int name_before = form->grid_->horizontalHeader()->sectionSize(0);
  form->resize(629, 689);
  QApplication::processEvents();
  // The toolbar's 64 and the status bar's 23 pixels keep their height, so the panel between them
  // takes the rest: 689 - 64 - 23 = 602.
  EXPECT_EQ(form->search_panel_->size(), QSize(629, 689 - 64 - 23));
  EXPECT_EQ(form->grid_->geometry(), QRect(16, 240, 597, 689 - 64 - 23 - 240 - 16));
  for (QLineEdit* e : {form->name_edit_, form->content_edit_, form->path_edit_})
    EXPECT_EQ(e->width(), 597);
  // The exclusion field keeps its left edge at 256 and stretches to the grid's right edge, 16 +
  // 597 = 613, which makes it 357 wide. The two size fields to its left do not stretch.
  EXPECT_EQ(form->exclude_edit_->geometry(), QRect(256, 200, 16 + 597 - 256, 23));
  EXPECT_EQ(form->min_size_edit_->width(), 100);
  EXPECT_EQ(form->max_size_edit_->width(), 100);
  ExpectColumns(*form);
  EXPECT_EQ(form->grid_->horizontalHeader()->sectionSize(0), name_before + 50);
  EXPECT_EQ(form->grid_->horizontalHeader()->sectionSize(1), name_before + 50);
  EXPECT_EQ(form->find_button_->x(), 629 - 1 - form->ButtonWidth());

  // Dragged widths are replaced at the next resize.
  form->grid_->horizontalHeader()->resizeSection(2, 300);
  form->resize(600, 600);
  QApplication::processEvents();
  ExpectColumns(*form);

  // A grid narrowed until the halves are negative (the window's minimum size keeps it
  // wider): both get the default width.
  const QFontMetrics metrics(form->grid_->font());
  // The sum of the two fixed columns. Adding to it sets exactly how many pixels are left for the
  // name and path columns, whatever font the test runs with.
  const int fixed =
      WidestSizeTextPlus10(*form) + metrics.horizontalAdvance("2222-22-22 22:22:22") + 10;
  form->grid_->resize(fixed + 2, 100);  // rest = 2: 2 / 2 - 10 < 0
  // The grid was resized directly and not through the window, so the column layout is called by
  // hand.
  form->LayoutColumns();
  EXPECT_EQ(form->grid_->horizontalHeader()->sectionSize(0), 64);
  EXPECT_EQ(form->grid_->horizontalHeader()->sectionSize(1), 64);

  // Exactly zero hides both.
  form->grid_->resize(fixed + 21, 100);  // rest = 21: 21 / 2 - 10 = 0
  form->LayoutColumns();
  EXPECT_EQ(form->grid_->horizontalHeader()->sectionSize(0), 0);
  EXPECT_EQ(form->grid_->horizontalHeader()->sectionSize(1), 0);
}

// Sibling widgets on show that cover each other or stick out of their parent.
std::vector<std::string> Overlaps(QWidget* parent) {
  std::vector<std::string> faults;
  QList<QWidget*> shown;
  for (QWidget* w : parent->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
    // Menus and dialogs can be children of a panel too, but as windows they have a place on the
    // screen and not in the parent, so their geometry must not be compared here.
    if (w->isVisibleTo(parent) && !w->isWindow()) shown << w;
  }
  // Child geometry is given in the parent's coordinates, so the parent's own rectangle has to
  // start at 0,0 and not at its position.
  const QRect inside(QPoint(0, 0), parent->size());
  for (int i = 0; i < shown.size(); ++i) {
    const QString a = shown[i]->objectName();
    if (!inside.contains(shown[i]->geometry())) faults.push_back(a.toStdString() + " sticks out");
    // Starting after i reports each pair once and never compares a widget with itself. Widgets
    // that only touch do not intersect: one ending at pixel 9 and one starting at pixel 10 are
    // fine.
    for (int j = i + 1; j < shown.size(); ++j) {
      if (shown[i]->geometry().intersects(shown[j]->geometry()))
        faults.push_back(a.toStdString() + " covers " + shown[j]->objectName().toStdString());
    }
  }
  return faults;
}

TEST(MainWindowTest, AtItsMinimumSizeNothingOverlaps) {
  krevona::testing::FixtureTree tree;
  tree.File("a.txt");
  // The hook captures this pointer by reference and runs only during the search, after the form
  // exists and the pointer is set. The initial fault text makes the test fail if the hook is never
  // reached.
  MainForm* window = nullptr;
  std::vector<std::string> running_faults = {"the hook never ran"};
  testing::HookedFileSystem fs([&](int entries) {
    // During a run, Stop stands where Find! stood.
    if (entries == 1) running_faults = Overlaps(window->toolbar_);
  });
  // One search thread, because the hook reads widgets and must therefore run on the window's
  // thread.
  auto form = MakeForm({.args = {tree.root()}, .file_system = &fs, .search_threads = 1});
  window = form.get();
  form->show();
  form->resize(250, 400);  // narrower and lower than the window goes
  QApplication::processEvents();
  // The minimum is taken from the form rather than written as numbers, since it may vary with the
  // font. It only has to lie above the size asked for and not above the design size of 529 by 589.
  const QSize least = form->minimumSize();
  EXPECT_EQ(form->size(), least);
  EXPECT_GT(least.width(), 250);
  EXPECT_GT(least.height(), 400);
  EXPECT_LE(least.width(), 529);  // the design size is above it
  EXPECT_LE(least.height(), 589);

  // The click returns only when the run is over, so the faults noted by the hook are final on the
  // next line.
  form->find_button_->click();
  EXPECT_EQ(running_faults, std::vector<std::string>());
  // With long status texts.
  form->time_panel_->setText(QStringLiteral("Searching completed in 12345.67 s"));
  form->count_panel_->setText(QStringLiteral("12345 file/s found"));
  QApplication::processEvents();
  // The casts give all elements of the list one type, which the loop needs to deduce it.
  for (QWidget* panel : {static_cast<QWidget*>(form.get()), static_cast<QWidget*>(form->toolbar_),
                         form->search_panel_, static_cast<QWidget*>(form->status_bar_)}) {
    EXPECT_EQ(Overlaps(panel), std::vector<std::string>()) << panel->objectName().toStdString();
  }
  // The status texts are whole.
  for (QLabel* panel : {form->time_panel_, form->count_panel_})
    EXPECT_GE(panel->width(), panel->sizeHint().width()) << panel->text().toStdString();
  // The grid keeps its margin and shows a few rows.
  EXPECT_EQ(form->grid_->geometry().bottom() + 1 + 16, form->search_panel_->height());
  EXPECT_GE(form->grid_->viewport()->height(),
            3 * form->grid_->verticalHeader()->defaultSectionSize());
}

TEST(MainWindowTest, ToolbarButtonsShareOneWidthAndFont) {
  auto form = MakeForm();
  form->show();
  QApplication::processEvents();
  const QList<FlatButton*> left = {form->select_dir_button_, form->save_button_,
                                   form->copy_results_button_, form->options_button_,
                                   form->about_button_};
  const int width = form->ButtonWidth();
  // The width comes from the widest caption in the current font, so the test takes it from the
  // form and derives every place from it instead of fixing numbers.
  EXPECT_GE(width, 70);  // the design width, or wider for a caption that needs it
  // The buttons stand side by side from x = 1 without gaps; at a width of 70 they start at 1, 71,
  // 141, 211 and 281. Their height of 62 leaves one pixel free above and below in the 64-pixel
  // toolbar.
  int x = 1;
  for (FlatButton* b : left) {
    SCOPED_TRACE(b->text().toStdString());
    EXPECT_EQ(b->geometry(), QRect(x, 1, width, 62));
    x += width;
  }
  EXPECT_EQ(form->find_button_->geometry(), QRect(529 - 1 - width, 1, width, 62));
  for (FlatButton* b : left + QList<FlatButton*>{form->find_button_, form->stop_button_}) {
    SCOPED_TRACE(b->text().toStdString());
    // One font for every caption, and each caption has room on both sides.
    EXPECT_EQ(b->font(), form->font());
    EXPECT_LE(QFontMetrics(b->font()).horizontalAdvance(Shown(b->text())) +
                  2 * FlatButton::kCaptionMargin,
              width);
  }
  // Short captions keep the design width.
  FlatButton a(QStringLiteral("Go"), QIcon(), QSize(30, 30), nullptr);
  FlatButton b(QStringLiteral("Find!"), QIcon(), QSize(30, 30), nullptr);
  // CommonWidth gives the larger of the least width passed in and the widest caption. Both
  // captions here are expected to need less than 70, so the least width wins; forty W's need more,
  // so below the caption's own width wins.
  EXPECT_EQ(FlatButton::CommonWidth({&a, &b}, 70), 70);
  FlatButton wide(QString(40, QLatin1Char('W')), QIcon(), QSize(30, 30), nullptr);
  EXPECT_EQ(FlatButton::CommonWidth({&a, &wide}, 70), wide.CaptionWidth());
}

TEST(MainWindowTest, SelectDirReplacesPathOnlyWhenAccepted) {
  auto form = MakeForm({.args = {"/start"}});
  // The dialog is replaced by a function that answers at once. An empty optional stands for a
  // cancelled dialog and must leave the path alone; a value replaces it.
  form->dialogs.select_directory = [](QWidget*) { return std::optional<QString>(); };
  form->select_dir_button_->click();
  EXPECT_EQ(form->path_edit_->text(), "/start");
  form->dialogs.select_directory = [](QWidget*) { return std::optional<QString>("/chosen/dir"); };
  form->select_dir_button_->click();
  EXPECT_EQ(form->path_edit_->text(), "/chosen/dir");
  // Choosing a folder only fills the field; it must not start a search.
  EXPECT_FALSE(form->Running());
}

TEST(MainWindowTest, SaveResultsWritesTheFormatOfTheExtension) {
  krevona::testing::FixtureTree tree;
  tree.FileOfSize("a.txt", 1536);
  tree.File("b;c.log", "x");
  auto form = MakeForm({.args = {tree.root()}});
  form->find_button_->click();
  // A folder lists its files in no fixed order, so the rows are sorted by name to make a.txt the
  // first line of the saved file.
  form->OnHeaderClick(0);
  const std::string out = tree.Path("saved.csv");
  form->dialogs.save_file_name = [&](QWidget*) {
    return std::optional<QString>(QString::fromStdString(out));
  };
  // In place before the save button is clicked, since a real error box would wait for an answer
  // and hold up the test.
  testing::ErrorBoxCatcher box;
  form->save_button_->click();
  EXPECT_TRUE(box.texts.empty());
  QFile file(QString::fromStdString(out));
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  const QByteArray text = file.readAll();
  // The line is compared only up to the size, because the date after it is the time at which the
  // file was made.
  const QByteArray expected = "a.txt;" + QByteArray::fromStdString(tree.root()) + ";1536;";
  EXPECT_TRUE(text.startsWith(expected)) << text.toStdString();
  // One line end for each of the two files found, so the format has no header line.
  EXPECT_EQ(text.count("\r\n"), 2);

  // A file that cannot be created: the error box, the table unchanged.
  form->dialogs.save_file_name = [&](QWidget*) {
    return std::optional<QString>(QString::fromStdString(tree.Path("missing/x.json")));
  };
  // The folder "missing" does not exist, so the file cannot be created. Only the start of the
  // message is compared, as the reason after the colon comes from the system.
  form->save_button_->click();
  ASSERT_EQ(box.texts.size(), 1u);
  EXPECT_TRUE(box.texts[0].startsWith("Unable to create file \"" +
                                      QString::fromStdString(tree.Path("missing/x.json")) + "\": "))
      << box.texts[0].toStdString();
  EXPECT_EQ(form->model().rowCount(), 2);
}

TEST(MainWindowTest, SaveTypeGivesTheExtensionOfANameTypedWithoutOne) {
  krevona::testing::FixtureTree tree;
  tree.FileOfSize("a.txt", 1536);
  auto form = MakeForm({.args = {tree.root()}});
  form->find_button_->click();
  testing::ErrorBoxCatcher box;
  // "saved" typed with "JSON File" chosen: saved.json, in JSON.
  form->dialogs.save_file_name = [&](QWidget*) {
    // The second value is the position of the chosen type in the filter list, counted from 0: CSV,
    // HTML, INI, XML, then JSON as 4. The name has no extension, so the type alone decides it.
    return std::optional<SaveDialogAnswer>({QString::fromStdString(tree.Path("saved")), 4});
  };
  form->save_button_->click();
  EXPECT_TRUE(box.texts.empty());
  QFile file(QString::fromStdString(tree.Path("saved.json")));
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  EXPECT_TRUE(file.readAll().startsWith("{\"files\":[\r\n{\r\n\"name\":\"a.txt\",\r\n"));

  // The dialog's own default extension follows the type the user picks.
  QFileDialog dialog;
  ConfigureSaveDialog(dialog);
  // This combo box belongs to Qt's own file dialog and is reached by its internal object name. The
  // null check stops the test with a clear failure if the dialog in use has no such widget.
  auto* types = dialog.findChild<QComboBox*>(QStringLiteral("fileTypeCombo"));
  ASSERT_NE(types, nullptr);
  // Four steps down from the first type, CSV, reach JSON. Real key presses are sent so that the
  // dialog reports the change as it would for a user.
  for (int i = 0; i < 4; ++i) QTest::keyClick(types, Qt::Key_Down);
  EXPECT_EQ(dialog.selectedNameFilter(), "JSON File (*.json)");
  EXPECT_EQ(dialog.defaultSuffix(), "json");
}

TEST(MainWindowTest, SaveDialogSettings) {
  QFileDialog dialog;
  ConfigureSaveDialog(dialog);
  EXPECT_EQ(dialog.objectName(), "SaveDialog1");
  EXPECT_EQ(dialog.acceptMode(), QFileDialog::AcceptSave);
  // The order matters beyond the look of the list: the type chosen in the dialog is handed on as a
  // position in it, so moving an entry changes what such a number means.
  EXPECT_EQ(
      dialog.nameFilters(),
      QStringList({"Comma Separated Value CSV (*.csv)", "HTML Table (*.htm)", "INI File (*.ini)",
                   "XML File (*.xml)", "JSON File (*.json)", "Text (*.txt)"}));
  EXPECT_EQ(dialog.selectedNameFilter(), "Comma Separated Value CSV (*.csv)");
  EXPECT_EQ(dialog.defaultSuffix(), "csv");
  // With this option the dialog itself does not ask before an existing file is replaced.
  EXPECT_TRUE(dialog.testOption(QFileDialog::DontConfirmOverwrite));
}

TEST(MainWindowTest, SaveDialogCancelledWritesNothingAndShowsNothing) {
  testing::ErrorBoxCatcher box;
  auto form = MakeForm();
  // Shows that the click really got as far as the dialog; without it the empty error list would
  // also pass if the button did nothing.
  bool asked = false;
  form->dialogs.save_file_name = [&](QWidget*) {
    asked = true;
    return std::optional<QString>();
  };
  form->save_button_->click();
  EXPECT_TRUE(asked);
  EXPECT_TRUE(box.texts.empty());
}

TEST(MainWindowTest, AboutAndOptionsShowWithoutBeingModal) {
  auto form = MakeForm();
  AboutDialog about;
  ConfigDialog config;
  form->SetDialogs(&about, &config);
  form->show();
  form->about_button_->click();
  // The second click comes while the dialog is already open. It must show the same window again,
  // which the count of visible "AboutDlg" windows below confirms.
  form->about_button_->click();
  EXPECT_TRUE(about.isVisible());
  EXPECT_FALSE(about.isModal());
  EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
  int abouts = 0;
  for (QWidget* w : QApplication::topLevelWidgets())
    abouts += w->objectName() == "AboutDlg" && w->isVisible();
  EXPECT_EQ(abouts, 1);
  form->options_button_->click();
  EXPECT_TRUE(config.isVisible());
  EXPECT_FALSE(config.isModal());
  // Closing them only hides them; closing the main window hides them too.
  about.close();
  EXPECT_FALSE(about.isVisible());
  form->about_button_->click();
  EXPECT_TRUE(about.isVisible());
  // The dialogs are separate top-level windows, so they would stay on the screen if closing the
  // form did not hide them too.
  form->close();
  EXPECT_FALSE(about.isVisible());
  EXPECT_FALSE(config.isVisible());
}

TEST(AboutDlg, AsDesigned) {
  AboutDialog about;
  EXPECT_EQ(about.windowTitle(), "About");
  EXPECT_EQ(about.size(), QSize(544, 442));
  EXPECT_EQ(about.pos(), QPoint(408, 275));
  // Equal minimum and maximum sizes are what keeps the user from resizing the dialog.
  EXPECT_EQ(about.minimumSize(), about.maximumSize());
  EXPECT_EQ(about.palette().color(QPalette::Window), QColor(Qt::white));
  EXPECT_EQ(about.picture_panel_->palette().color(QPalette::Window), QColor(0x53, 0xA9, 0xFF));
  // An empty caption is compared and must be empty, while nullptr skips the comparison. The memo
  // needs nullptr, as Caption does not read that kind of widget.
  const Control controls[] = {
      {"Panel1", nullptr, {0, 0, 178, 442}, true, -1},
      {"Image1", nullptr, {24, 40, 128, 128}, true, -1},
      {"Label1", "Krevona File Finder 1.3", {176, 16, 368, 35}, true, -1},
      {"Label4", nullptr, {200, 56, 320, 25}, true, -1},
      {"Label5", nullptr, {232, 96, 0, 0}, true, -1},
      {"Label3", "", {256, 120, 0, 0}, true, -1},
      {"Label2", "\n\n\n\nThird party:", {200, 152, 322, 192}, true, -1},
      {"Memo1", nullptr, {200, 344, 326, 66}, true, -1},
  };
  CheckControls(&about, std::begin(controls), std::end(controls));
  EXPECT_EQ(about.title_label_->font().pixelSize(), 21);
  EXPECT_EQ(about.web_label_->font().pixelSize(), 19);
  EXPECT_FALSE(about.web_label_->text().isEmpty());
  EXPECT_EQ(about.copyright_label_->text(),
            "Copyright 2026 Krevona File Finder developers, MIT licence");
  // Sized to its text, the notice still ends inside the window.
  EXPECT_LE(about.copyright_label_->geometry().right(), about.width());
  EXPECT_TRUE(about.credit_memo_->isReadOnly());
  EXPECT_EQ(about.credit_memo_->toPlainText().split('\n').size(), 2);
  EXPECT_FALSE(about.icon_image_->pixmap().isNull());
  EXPECT_TRUE(about.third_party_label_->wordWrap());
}

TEST(ConfigDlg, AsDesignedAndAddIsASeam) {
  ConfigDialog config;
  EXPECT_EQ(config.windowTitle(), "Config");
  EXPECT_EQ(config.size(), QSize(264, 149));
  EXPECT_EQ(config.pos(), QPoint(708, 413));
  EXPECT_EQ(config.minimumSize(), config.maximumSize());
  const Control controls[] = {
      {"Label1", "Add option to Explorer's context menu", {26, 17, 0, 0}, true, -1},
      {"Label2",
       "You might need to run this program as Administrator for this option to work",
       {26, 56, 0, 0},
       true,
       -1},
      {"Button1", "Add", {26, 104, 75, 25}, true, -1},
  };
  CheckControls(&config, std::begin(controls), std::end(controls));
  EXPECT_EQ(config.note_label_->width(), 208);
  EXPECT_GE(config.note_label_->height(), 39);
  // The note wraps, so its height depends on the font; however many lines it takes, it must end
  // above the button.
  EXPECT_LE(config.note_label_->geometry().bottom(), config.add_button_->y());
  int clicks = 0;
  // Replaces the action behind "Add" with a counter, so the test changes nothing on the system and
  // sees that one click calls it once.
  config.register_folder_verb = [&] { ++clicks; };
  config.add_button_->click();
  EXPECT_EQ(clicks, 1);

  testing::ErrorBoxCatcher box;
  // An exception from the action must not leave the click handler; it has to end up in the error
  // box, with a full stop added to its text.
  config.register_folder_verb = [] {
    throw std::runtime_error("Failed to set data for value \"\"");
  };
  config.add_button_->click();
  ASSERT_EQ(box.texts.size(), 1u);
  EXPECT_TRUE(box.texts[0].startsWith("Failed to set data for value \"\".\n\n"));
}

TEST(ErrorBox, TextAndTitle) {
  EXPECT_EQ(ErrorBoxText("Disk full"),
            "Disk full.\n\nPress OK to ignore and risk data corruption.\n"
            "Press Abort to kill the program.");
  // A message that already ends in a full stop gets no second one, unlike "Disk full" above.
  EXPECT_EQ(ErrorBoxText("Stream write error."),
            "Stream write error.\n\nPress OK to ignore and risk data corruption.\n"
            "Press Abort to kill the program.");
  testing::ErrorBoxCatcher box;
  // RunHandler catches what the function throws and passes the message to the error box, here the
  // catcher's, so the exception does not reach the test.
  RunHandler([] { throw std::runtime_error("Unable to open file \"/x/y\": Permission denied"); });
  ASSERT_EQ(box.titles.size(), 1u);
  EXPECT_EQ(box.titles[0], "Krevona File Finder");
  EXPECT_TRUE(box.texts[0].startsWith("Unable to open file \"/x/y\": Permission denied.\n\n"));
}

TEST(ErrorBox, AbortEndsTheProgram) {
  // The statement runs in a child process, so neither the exit nor the replaced handler touches
  // the other tests. Choosing Abort must end the program with exit code 3.
  EXPECT_EXIT(
      {
        SetErrorBoxHandler([](const QString&, const QString&) { return ErrorChoice::kAbort; });
        ShowErrorBox("boom");
      },
      ::testing::ExitedWithCode(3), "");
}

TEST(ErrorBox, ShownWithOkAndAbort) {
  // The real box: answered by a timer while it is up.
  QMessageBox* seen = nullptr;
  QStringList buttons;
  // Queued before the box opens, since ShowErrorBox does not return until it is answered. The
  // timer then fires in the box's own event loop and looks for it among the top-level windows.
  QTimer::singleShot(0, [&] {
    for (QWidget* w : QApplication::topLevelWidgets()) {
      if (auto* box = qobject_cast<QMessageBox*>(w); box && box->isVisible()) {
        seen = box;
        for (QAbstractButton* b : box->buttons()) buttons << b->text();
        EXPECT_EQ(box->windowTitle(), "Krevona File Finder");
        EXPECT_TRUE(box->text().startsWith("Nothing works."));
        // Ends the box's event loop; without this click ShowErrorBox would wait for ever.
        box->button(QMessageBox::Ok)->click();
      }
    }
  });
  ShowErrorBox("Nothing works");
  // The box may be gone by now, so the pointer is only compared with null and never followed;
  // everything about the box itself was checked while it was up.
  EXPECT_NE(seen, nullptr);
  EXPECT_EQ(buttons.size(), 2);
}

}  // namespace
}  // namespace krevona::app
