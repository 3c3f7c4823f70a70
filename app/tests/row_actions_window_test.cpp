// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 Krevona File Finder developers
// The row actions of the window with the real desktop services: which row each action
// takes and the bytes it hands on. Opening is caught through Qt's own URL handler hook
// (the offscreen platform launches nothing); the trash is GIO's, in a temporary home.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <QApplication>
#include <QClipboard>
#include <QCursor>
#include <QDesktopServices>
#include <QDir>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLineEdit>
#include <QMimeData>
#include <QProcess>
#include <QPushButton>
#include <QStandardPaths>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>
#include <cstdlib>
#include <fstream>

#include "app/config_dlg.h"
#include "app/flat_button.h"
#include "app/tests/app_test_support.h"
#include "tests/fixture_tree.h"

namespace krevona::app {
namespace {

using krevona::testing::FixtureTree;
using testing::ErrorBoxCatcher;
using testing::MakeForm;

// Receives every file: URL that QDesktopServices::openUrl is asked to open.
class OpenedUrls : public QObject {
  Q_OBJECT

 public:
  OpenedUrls() { QDesktopServices::setUrlHandler(QStringLiteral("file"), this, "Open"); }
  ~OpenedUrls() override { QDesktopServices::unsetUrlHandler(QStringLiteral("file")); }
  std::vector<std::string> urls;

  // Invokable by name, as the URL handler is called.
  Q_INVOKABLE void Open(const QUrl& url) { urls.push_back(url.toEncoded().toStdString()); }
};

std::string Uri(const std::string& path) {
  std::string uri = "file://";
  for (unsigned char c : path) {
    if (std::isalnum(c) || c == '/' || c == '-' || c == '.' || c == '_' || c == '~') {
      uri += static_cast<char>(c);
    } else {
      char hex[4];
      std::snprintf(hex, sizeof hex, "%%%02X", c);
      uri += hex;
    }
  }
  return uri;
}

std::string FullPath(MainForm& form, int row) {
  const ResultRow r = form.table().Row(row - 1);  // grid rows count from 1 here
  return std::string(r.folder) + "/" + std::string(r.name);
}

void SelectRows(MainForm& form, int top, int bottom) {  // grid rows
  form.grid_->selectionModel()->select(
      QItemSelection(form.model().index(top - 1, 1), form.model().index(bottom - 1, 2)),
      QItemSelectionModel::ClearAndSelect);
}

void DoubleClickAt(QWidget* widget, QPoint local) {
  QCursor::setPos(widget->mapToGlobal(local));
  QTest::mouseDClick(widget, Qt::LeftButton, {}, local);
}

std::unique_ptr<MainForm> SearchedForm(const FixtureTree& tree) {
  auto form = MakeForm({.args = {tree.root()}});
  form->show();
  form->find_button_->click();
  return form;
}

TEST(RowActions, OpenAndDoubleClickHandOnTheRowsBytes) {
  FixtureTree tree;
  for (const char* name : {"a b.txt", "\xC3\xA9t\xC3\xA9.txt", "\xFF.bin"}) tree.File(name);
  auto form = SearchedForm(tree);
  ASSERT_EQ(form->model().rowCount(), 3);
  OpenedUrls opened;

  SelectRows(*form, 2, 3);  // the top row of the range, whichever way it was dragged
  form->open_file_action_->trigger();
  EXPECT_EQ(opened.urls, std::vector<std::string>{Uri(FullPath(*form, 2))});

  opened.urls.clear();
  QWidget* viewport = form->grid_->viewport();
  DoubleClickAt(viewport, form->grid_->visualRect(form->model().index(0, 2)).center());
  DoubleClickAt(viewport, QPoint(5, viewport->height() - 3));  // below the rows
  QHeaderView* header = form->grid_->horizontalHeader();
  DoubleClickAt(header->viewport(), QPoint(5, header->height() / 2));  // nothing
  EXPECT_EQ(opened.urls,
            (std::vector<std::string>{Uri(FullPath(*form, 1)), Uri(FullPath(*form, 3))}));
}

TEST(RowActions, NothingHappensWithoutAFileRow) {
  OpenedUrls opened;
  ErrorBoxCatcher box;
  auto blank = MakeForm();
  blank->show();
  SelectRows(*blank, 1, 1);  // the empty row of a table without results
  for (QAction* item : {blank->open_file_action_, blank->open_folder_action_,
                        blank->copy_selected_action_, blank->delete_selected_action_})
    item->trigger();
  QWidget* viewport = blank->grid_->viewport();
  DoubleClickAt(viewport, QPoint(5, viewport->height() - 3));

  FixtureTree tree;
  tree.File("kept.txt");
  auto form = SearchedForm(tree);
  form->grid_->clearSelection();
  for (QAction* item : {form->open_file_action_, form->open_folder_action_,
                        form->copy_selected_action_, form->delete_selected_action_})
    item->trigger();
  EXPECT_TRUE(opened.urls.empty());
  EXPECT_TRUE(box.texts.empty());
  EXPECT_EQ(form->model().rowCount(), 1);
  EXPECT_TRUE(std::ifstream(tree.Path("kept.txt")).good());
}

TEST(RowActions, CopySelectedPutsTheFilesOnTheClipboard) {
  FixtureTree tree;
  tree.File("a.txt");
  tree.File("sub/b c.txt");
  auto form = SearchedForm(tree);
  ASSERT_EQ(form->model().rowCount(), 2);
  form->path_edit_->setText(QString::fromStdString(tree.root() + "/"));  // one '/' is dropped
  SelectRows(*form, 1, 2);
  form->copy_selected_action_->trigger();
  const QMimeData* mime = QApplication::clipboard()->mimeData();
  const std::string want = Uri(FullPath(*form, 1)) + "\r\n" + Uri(FullPath(*form, 2)) + "\r\n";
  EXPECT_EQ(mime->data(QStringLiteral("text/uri-list")).toStdString(), want);

  // A file that went away: the system's reason, and the clipboard stays as it was.
  ErrorBoxCatcher box;
  QApplication::clipboard()->setText(QStringLiteral("before"));
  std::remove(FullPath(*form, 2).c_str());
  form->copy_selected_action_->trigger();
  ASSERT_EQ(box.texts.size(), 1u);
  EXPECT_TRUE(box.texts[0].startsWith(QStringLiteral("No such file or directory.\n\n")))
      << box.texts[0].toStdString();
  EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("before"));
}

// GIO reads HOME and XDG_DATA_HOME once per process: point them at a temporary home
// for the first trash call of this process, then give the tests' environment back.
class TrashHome {
 public:
  static const TrashHome& Get() {
    static const TrashHome home;
    return home;
  }
  std::string data() const { return tree_.Path("home/data"); }

 private:
  TrashHome() {
    tree_.Folder("home/data");
    tree_.File("first");
    const char* home = std::getenv("HOME");
    const std::string old_home = home ? home : "";
    const char* xdg = std::getenv("XDG_DATA_HOME");
    const std::string old_xdg = xdg ? xdg : "";
    setenv("HOME", tree_.Path("home").c_str(), 1);
    setenv("XDG_DATA_HOME", data().c_str(), 1);
    auto form = MakeForm({.args = {tree_.root()}});
    form->find_button_->click();
    SelectRows(*form, 1, 1);
    form->OnDeleteSelected();
    home ? setenv("HOME", old_home.c_str(), 1) : unsetenv("HOME");
    xdg ? setenv("XDG_DATA_HOME", old_xdg.c_str(), 1) : unsetenv("XDG_DATA_HOME");
  }
  FixtureTree tree_;
};

int64_t FileSize(const std::string& path) {
  struct stat st;
  return ::stat(path.c_str(), &st) == 0 ? st.st_size : -1;
}

TEST(RowActions, DeleteSelectedTrashesTheTopFileAndRemovesItsRow) {
  const TrashHome& trash = TrashHome::Get();
  FixtureTree tree;
  tree.FileOfSize("one", 1);
  tree.FileOfSize("two", 22);
  tree.FileOfSize("three", 333);
  auto form = SearchedForm(tree);
  ASSERT_EQ(form->model().rowCount(), 3);
  ErrorBoxCatcher box;
  SelectRows(*form, 2, 3);
  const std::string top = FullPath(*form, 2);
  const std::string name(form->table().Row(1).name);
  const int64_t size = FileSize(top);
  form->delete_selected_action_->trigger();
  EXPECT_TRUE(box.texts.empty());
  EXPECT_EQ(FileSize(top), -1);
  EXPECT_EQ(FileSize(trash.data() + "/Trash/files/" + name), size);
  ASSERT_EQ(form->model().rowCount(), 2);
  EXPECT_EQ(form->table().RowCount(), 2);
  for (int row = 1; row <= 2; ++row)  // every row keeps its own raw size
    EXPECT_EQ(form->table().Row(row - 1).size, FileSize(FullPath(*form, row)));

  // A file removed behind the window's back, or a folder above it: nothing to keep
  // the row for, and nothing to tell.
  testing::WarningBoxCatcher warnings;
  const std::string second_name(form->table().Row(1).name);
  std::remove(FullPath(*form, 1).c_str());
  SelectRows(*form, 1, 1);
  form->delete_selected_action_->trigger();
  EXPECT_TRUE(box.texts.empty());
  EXPECT_TRUE(warnings.texts.empty());
  ASSERT_EQ(form->model().rowCount(), 1);
  EXPECT_EQ(form->table().Row(0).name, second_name);
}

TEST(RowActions, DeleteOfAFileInARemovedFolderRemovesTheRowQuietly) {
  TrashHome::Get();
  FixtureTree tree;
  tree.File("sub/gone.txt", "x");
  tree.File("stays.txt", "y");
  auto form = SearchedForm(tree);
  ASSERT_EQ(form->model().rowCount(), 2);
  const int gone = std::string(form->table().Row(0).name) == "gone.txt" ? 1 : 2;
  std::remove(tree.Path("sub/gone.txt").c_str());
  std::remove(tree.Path("sub").c_str());
  ErrorBoxCatcher box;
  testing::WarningBoxCatcher warnings;
  SelectRows(*form, gone, gone);
  form->delete_selected_action_->trigger();
  EXPECT_TRUE(box.texts.empty());
  EXPECT_TRUE(warnings.texts.empty());
  ASSERT_EQ(form->model().rowCount(), 1);
  EXPECT_EQ(std::string(form->table().Row(0).name), "stays.txt");
}

// Runs one test of this program again as the user nobody, from a copy in a folder
// nobody can reach (the checkout may be private to its owner).
void RunAsNobody(const QString& test) {
  const QString runuser = QStandardPaths::findExecutable(QStringLiteral("runuser"));
  if (runuser.isEmpty()) GTEST_SKIP() << "needs runuser to test as another user";
  QTemporaryDir dir(QDir::tempPath() + QStringLiteral("/krevona-nobody-XXXXXX"));
  ASSERT_TRUE(dir.isValid());
  ASSERT_EQ(::chmod(QFile::encodeName(dir.path()).constData(), 0755), 0);
  const QString copy = dir.filePath(QStringLiteral("app_tests"));
  ASSERT_TRUE(QFile::copy(QStringLiteral("/proc/self/exe"), copy));
  ASSERT_EQ(::chmod(QFile::encodeName(copy).constData(), 0755), 0);
  QProcess child;
  child.setWorkingDirectory(dir.path());
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert(QStringLiteral("HOME"), dir.path());
  env.remove(QStringLiteral("XDG_RUNTIME_DIR"));
  env.remove(QStringLiteral("XDG_DATA_HOME"));
  child.setProcessEnvironment(env);
  child.setProcessChannelMode(QProcess::MergedChannels);
  child.start(runuser, {QStringLiteral("-u"), QStringLiteral("nobody"), QStringLiteral("--"), copy,
                        QStringLiteral("--gtest_filter=") + test});
  ASSERT_TRUE(child.waitForFinished(60000));
  const QString out = QString::fromLocal8Bit(child.readAll());
  EXPECT_EQ(child.exitCode(), 0) << out.toStdString();
  EXPECT_TRUE(out.contains(QStringLiteral("[  PASSED  ] 1 test"))) << out.toStdString();
}

// A folder the user may not change: the trash refuses, a plain warning gives the
// system's reason (never the general error box), and the row stays with its file.
TEST(RowActions, RefusedTrashWarnsWithTheReasonAndKeepsTheRow) {
  // Root may change any folder, so root asks nobody to try.
  if (::geteuid() == 0)
    return RunAsNobody(QStringLiteral("RowActions.RefusedTrashWarnsWithTheReasonAndKeepsTheRow"));
  TrashHome::Get();
  FixtureTree tree;
  tree.File("locked/keep.txt", "keep");
  auto form = SearchedForm(tree);
  ASSERT_EQ(form->model().rowCount(), 1);
  ASSERT_EQ(::chmod(tree.Path("locked").c_str(), 0555), 0);
  ErrorBoxCatcher box;
  testing::WarningBoxCatcher warnings;
  SelectRows(*form, 1, 1);
  form->delete_selected_action_->trigger();
  ::chmod(tree.Path("locked").c_str(), 0755);  // so that the tree can be removed
  EXPECT_TRUE(box.texts.empty());
  ASSERT_EQ(warnings.texts.size(), 1u);
  EXPECT_EQ(warnings.titles[0], "Krevona File Finder");
  EXPECT_TRUE(warnings.texts[0].contains(QStringLiteral("Permission denied")))
      << warnings.texts[0].toStdString();
  EXPECT_TRUE(warnings.texts[0].contains(QString::fromStdString(tree.Path("locked/keep.txt"))))
      << warnings.texts[0].toStdString();
  EXPECT_EQ(form->model().rowCount(), 1);
  EXPECT_EQ(FileSize(tree.Path("locked/keep.txt")), 4);
}

TEST(RowActions, DeleteDuringASearchLeavesNoEmptyRow) {
  TrashHome::Get();
  FixtureTree tree;
  for (int i = 0; i < 40; ++i) tree.FileOfSize("f" + std::to_string(i), i + 1);
  MainForm* window = nullptr;
  int deleted = 0;
  testing::HookedFileSystem fs([&](int entries) {
    // Handlers run in the middle of a search; here, after some rows are in.
    if (entries % 10 != 0 || window->table().RowCount() == 0) return;
    SelectRows(*window, 1, 1);
    window->OnDeleteSelected();
    ++deleted;
  });
  auto form = MakeForm({.args = {tree.root()}, .file_system = &fs, .search_threads = 1});
  window = form.get();
  form->show();
  form->find_button_->click();
  ASSERT_GT(deleted, 0);
  const int rows = form->table().RowCount();
  EXPECT_EQ(rows, 40 - deleted);
  EXPECT_EQ(form->model().rowCount(), rows);
  for (int row = 1; row <= rows; ++row) {
    EXPECT_FALSE(form->table().Row(row - 1).name.empty()) << row;
    EXPECT_EQ(form->table().Row(row - 1).size, FileSize(FullPath(*form, row))) << row;
  }
}

TEST(RowActions, AddWritesTheFolderEntryOrShowsTheError) {
  FixtureTree tree;
  const char* names[] = {"XDG_DATA_HOME", "XDG_CONFIG_HOME"};
  std::string saved[2];
  bool had[2];
  for (int i = 0; i < 2; ++i) {
    const char* v = std::getenv(names[i]);
    had[i] = v != nullptr;
    saved[i] = v ? v : "";
  }
  setenv("XDG_DATA_HOME", tree.Path("data").c_str(), 1);
  setenv("XDG_CONFIG_HOME", tree.Path("config").c_str(), 1);
  ConfigDialog config;
  config.register_folder_verb = AddFolderVerb;
  ErrorBoxCatcher box;
  config.add_button_->click();
  EXPECT_TRUE(box.texts.empty());
  EXPECT_TRUE(std::ifstream(tree.Path("data/kio/servicemenus/KrevonaFileFinder.desktop")).good());
  EXPECT_TRUE(std::ifstream(tree.Path("config/Thunar/uca.xml")).good());

  setenv("XDG_CONFIG_HOME", tree.Path("data/kio/servicemenus/KrevonaFileFinder.desktop").c_str(),
         1);
  config.add_button_->click();
  ASSERT_EQ(box.texts.size(), 1u);
  EXPECT_TRUE(box.texts[0].startsWith(QStringLiteral("Failed to set data for value \"\".\n\n")))
      << box.texts[0].toStdString();
  for (int i = 0; i < 2; ++i) had[i] ? setenv(names[i], saved[i].c_str(), 1) : unsetenv(names[i]);
}

}  // namespace
}  // namespace krevona::app

#include "row_actions_window_test.moc"
