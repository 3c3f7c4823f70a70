// SPDX-License-Identifier: MIT
#include "app/main_form.h"

#include <QAction>
#include <QCheckBox>
#include <QMouseEvent>
#include <QCloseEvent>
#include <QFile>
#include <QFontMetrics>
#include <QFrame>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QStatusBar>
#include <QTableView>
#include <stdexcept>

#include "app/digits_edit.h"
#include "app/error_box.h"
#include "app/flat_button.h"
#include "app/form_widgets.h"
#include "app/name_cell_delegate.h"
#include "app/pictures.h"
#include "export/exporters.h"
#include "platform/desktop/clipboard_text.h"
#include "platform/file_writer.h"

namespace krevona::app {

namespace {

// Design sizes, in pixels at 96 dots per inch (Qt's device-independent pixels).
constexpr int kClientWidth = 529;
constexpr int kClientHeight = 589;
constexpr int kToolbarHeight = 64;
constexpr int kStatusHeight = 23;
constexpr int kButtonWidth = 70;
constexpr int kButtonHeight = 62;
constexpr int kBevel = 1;  // the toolbar panel's raised edge
constexpr int kDefaultColumnWidth = 64;

std::unique_ptr<CodePage> OpenConfiguredCodePage() {
  Result<std::unique_ptr<CodePage>> page = OpenCodePage(CodePageSetting(std::nullopt));
  if (!page.ok()) throw std::runtime_error(page.message());
  return std::move(page).value();
}

}  // namespace

MainForm::MainForm(FormServices services, const std::vector<std::string>& args)
    : table_(services.separators),
      icons_(services.icons ? std::move(services.icons) : DefaultIconProvider()) {
  setObjectName(QStringLiteral("Form1"));
  setWindowTitle(QString::fromUtf8(kAppTitle));
  setAccessibleName(QString::fromUtf8(kAppTitle));
  setWindowIcon(ApplicationIcon());
  move(690, 309);
  resize(kClientWidth, kClientHeight);

  dialogs = DesktopFormDialogs();

  BuildToolbar();
  BuildSearchForm();
  BuildGrid();
  BuildStatusBar();
  SetTabOrder();
  run_ = std::make_unique<SearchRun>(
      services.file_system ? *services.file_system : SystemFileSystem(),
      services.clock ? *services.clock : SystemTickClock(), services.separators,
      services.code_page ? std::move(services.code_page) : OpenConfiguredCodePage(), *model_,
      SearchFields{name_edit_, content_edit_, hex_box_, unicode_box_, ignore_case_box_,
                   subdirs_box_, min_size_edit_, max_size_edit_, exclude_edit_, time_panel_,
                   count_panel_});
  run_->show_running = [this](bool running) { ShowRunButtons(running); };
  run_->threads = services.search_threads;
  grid_actions_ = std::make_unique<GridActions>(*grid_, *model_, [this] { return PathBytes(); });

  // Align the panels as the design does before the window is first shown.
  toolbar_->setGeometry(0, 0, kClientWidth, kToolbarHeight);
  search_panel_->setGeometry(0, kToolbarHeight, kClientWidth,
                      kClientHeight - kToolbarHeight - kStatusHeight);
  status_bar_->setGeometry(0, kClientHeight - kStatusHeight, kClientWidth, kStatusHeight);
  ArrangeToolbar();
  ApplyArguments(args);
  name_edit_->setFocus();
}

MainForm::~MainForm() {
  // Stop a run still on the stack (the program is ending): its pump must not touch a
  // half-destroyed window.
  run_->Abandon();
}

void MainForm::BuildToolbar() {
  toolbar_ = Named(new QFrame(this), "Panel1", QStringLiteral("Toolbar"));
  toolbar_->setFrameStyle(QFrame::Panel | QFrame::Raised);
  toolbar_->setLineWidth(kBevel);
  auto button = [this](const char* name, const QString& caption, const char* picture,
                       void (MainForm::*handler)()) {
    auto* b = Named(new FlatButton(caption, PictureIcon(QLatin1String(picture)), QSize(30, 30), toolbar_),
                    name, caption);
    b->resize(kButtonWidth, kButtonHeight);
    connect(b, &FlatButton::clicked, this, [this, handler] { RunHandler([&] { (this->*handler)(); }); });
    return b;
  };
  select_dir_button_ = button("SpeedButton2", QStringLiteral("Select dir"), "folder", &MainForm::OnSelectDir);
  save_button_ = button("SpeedButton3", QStringLiteral("Save results"), "floppy", &MainForm::OnSave);
  copy_results_button_ = button("SpeedButton5", QStringLiteral("Copy results"), "clipboard", &MainForm::OnCopyResults);
  options_button_ = button("SpeedButton6", QStringLiteral("Options"), "gears", &MainForm::OnOptions);
  about_button_ = button("SpeedButton4", QStringLiteral("About"), "info", &MainForm::OnAbout);
  find_button_ = button("SpeedButton7", QStringLiteral("Find!"), "magnifier", &MainForm::OnFind);
  stop_button_ = button("SpeedButton8", QStringLiteral("Stop"), "stop", &MainForm::OnStop);
  stop_button_->setVisible(false);
}

void MainForm::ArrangeToolbar() {
  // Left-aligned buttons side by side from the left edge; the right-aligned ones from
  // the right edge, hidden ones taking no room.
  int left = kBevel;
  for (FlatButton* b : {select_dir_button_, save_button_, copy_results_button_, options_button_, about_button_}) {
    b->setGeometry(left, kBevel, kButtonWidth, kButtonHeight);
    left += kButtonWidth;
  }
  int right = toolbar_->width() - kBevel;
  for (FlatButton* b : {stop_button_, find_button_}) {
    if (b->isHidden()) continue;
    right -= kButtonWidth;
    b->setGeometry(right, kBevel, kButtonWidth, kButtonHeight);
  }
}

void MainForm::BuildSearchForm() {
  search_panel_ = Named(new QWidget(this), "Panel2", QStringLiteral("Search"));
  name_label_ = MakeLabel(search_panel_, "Label1", QStringLiteral("File name"), 16, 16);
  name_edit_ = MakeEdit<QLineEdit>(search_panel_, "Edit1", name_label_, {16, 32, 500, 23});
  content_label_ = MakeLabel(search_panel_, "Label2", QStringLiteral("Find content"), 16, 72);
  ignore_case_box_ = MakeCheckBox(search_panel_, "CheckBox3", QStringLiteral("Ignore case"), {288, 64, 80, 19}, false);
  hex_box_ = MakeCheckBox(search_panel_, "CheckBox1", QStringLiteral("Hex"), {389, 64, 41, 19}, false);
  unicode_box_ = MakeCheckBox(search_panel_, "CheckBox2", QStringLiteral("Unicode"), {452, 64, 64, 19}, false);
  content_edit_ = MakeEdit<QLineEdit>(search_panel_, "Edit2", content_label_, {16, 88, 500, 23});
  path_label_ = MakeLabel(search_panel_, "Label3", QStringLiteral("Path"), 16, 128);
  subdirs_box_ = MakeCheckBox(search_panel_, "CheckBox4", QStringLiteral("Subdirs"), {452, 124, 59, 19}, true);
  path_edit_ = MakeEdit<QLineEdit>(search_panel_, "Edit3", path_label_, {16, 144, 500, 23});
  size_label_ = MakeLabel(search_panel_, "Label4", QStringLiteral("Size"), 16, 184);
  min_size_edit_ = MakeEdit<DigitsEdit>(search_panel_, "Edit7", size_label_, {16, 200, 100, 23});
  size_dash_label_ = MakeLabel(search_panel_, "Label6", QStringLiteral("-"), 124, 204);
  max_size_edit_ = MakeEdit<DigitsEdit>(search_panel_, "Edit5", size_label_, {136, 200, 100, 23});
  exclude_label_ = MakeLabel(search_panel_, "Label5", QStringLiteral("Exclude names"), 256, 184);
  exclude_edit_ = MakeEdit<QLineEdit>(search_panel_, "Edit6", exclude_label_, {256, 200, 260, 23});
  // The two size fields share one label; tell them apart for screen readers.
  min_size_edit_->setAccessibleName(QStringLiteral("Size from"));
  max_size_edit_->setAccessibleName(QStringLiteral("Size to"));
  size_label_->setBuddy(min_size_edit_);
}

void MainForm::BuildGrid() {
  grid_ = Named(new QTableView(search_panel_), "SG", QStringLiteral("Results"));
  grid_->setGeometry(16, 240, 500, 136);
  model_ = new ResultModel(table_, this);
  grid_->setModel(model_);
  grid_->setItemDelegate(new NameCellDelegate(icons_, grid_));
  grid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  grid_->setSelectionBehavior(QAbstractItemView::SelectItems);
  grid_->setSelectionMode(QAbstractItemView::ContiguousSelection);
  grid_->setTextElideMode(Qt::ElideNone);
  grid_->setWordWrap(false);
  grid_->setSortingEnabled(false);
  grid_->setShowGrid(true);
  grid_->setTabKeyNavigation(false);
  grid_->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
  grid_->setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
  grid_->verticalHeader()->hide();
  grid_->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  grid_->verticalHeader()->setDefaultSectionSize(QFontMetrics(grid_->font()).height() + 6);
  QHeaderView* header = grid_->horizontalHeader();
  header->setObjectName(QStringLiteral("SGHeader"));
  header->setSectionResizeMode(QHeaderView::Interactive);
  header->setStretchLastSection(false);
  header->setMinimumSectionSize(0);
  header->setHighlightSections(false);
  header->setSectionsClickable(true);
  header->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  // A header click sorts; it must not also select the column as a table view would.
  QObject::disconnect(header, SIGNAL(sectionPressed(int)), grid_, nullptr);
  QObject::disconnect(header, SIGNAL(sectionEntered(int)), grid_, nullptr);
  connect(header, &QHeaderView::sectionClicked, this,
          [this](int column) { RunHandler([&] { OnHeaderClick(column); }); });

  row_menu_ = new QMenu(this);
  row_menu_->setObjectName(QStringLiteral("PopupMenu1"));
  row_menu_->setAccessibleName(QStringLiteral("Result actions"));
  auto item = [this](const char* name, const QString& caption, void (MainForm::*handler)()) {
    QAction* action = row_menu_->addAction(caption);
    action->setObjectName(QLatin1String(name));
    connect(action, &QAction::triggered, this, [this, handler] { RunHandler([&] { (this->*handler)(); }); });
    return action;
  };
  open_file_action_ = item("MenuItem1", QStringLiteral("Open file"), &MainForm::OnOpenFile);
  open_folder_action_ = item("MenuItem2", QStringLiteral("Open directory"), &MainForm::OnOpenFolder);
  row_menu_->addSeparator()->setObjectName(QStringLiteral("Separator1"));
  copy_selected_action_ = item("MenuItem3", QStringLiteral("Copy selected"), &MainForm::OnCopySelected);
  row_menu_->addSeparator()->setObjectName(QStringLiteral("Separator2"));
  delete_selected_action_ = item("MenuItem5", QStringLiteral("Delete selected"), &MainForm::OnDeleteSelected);
  // Only the left button changes the selection: a right click opens the menu on the
  // rows selected before.
  grid_->viewport()->installEventFilter(this);
  grid_->setContextMenuPolicy(Qt::CustomContextMenu);
  connect(grid_, &QWidget::customContextMenuRequested, this,
          [this](const QPoint& pos) { row_menu_->popup(grid_->viewport()->mapToGlobal(pos)); });
}

void MainForm::BuildStatusBar() {
  status_bar_ = Named(new QStatusBar(this), "StatusBar1", QStringLiteral("Status"));
  status_bar_->setSizeGripEnabled(true);
  time_panel_ = Named(new QLabel(status_bar_), "StatusPanel0", QStringLiteral("Search time"));
  time_panel_->setFixedWidth(300);
  count_panel_ = Named(new QLabel(status_bar_), "StatusPanel1", QStringLiteral("Files found"));
  // The last panel runs on to the bar's right edge, as a status bar's last part does,
  // so "12345 file/s found" is not cut at its 50 designed pixels.
  count_panel_->setMinimumWidth(50);
  status_bar_->addWidget(time_panel_);
  status_bar_->addWidget(count_panel_, 1);
}

void MainForm::SetTabOrder() {
  const QList<QWidget*> order = {name_edit_,     content_edit_,     path_edit_,     grid_,    hex_box_, unicode_box_,
                                 ignore_case_box_, subdirs_box_, max_size_edit_,     exclude_edit_, min_size_edit_};
  for (QWidget* w : order) w->setFocusPolicy(w == grid_ ? Qt::StrongFocus : w->focusPolicy());
  for (int i = 1; i < order.size(); ++i) QWidget::setTabOrder(order[i - 1], order[i]);
}

void MainForm::ApplyArguments(const std::vector<std::string>& args) {
  // The table starts blank (header and one empty row) with no raw sizes.
  if (!args.empty() && !args.front().empty()) {
    argument_path_ = args.front();
    argument_path_text_ = QString::fromStdString(args.front());
    path_edit_->setText(argument_path_text_);
  }
  LayoutColumns();
}

std::string MainForm::PathBytes() const {
  const QString text = path_edit_->text();
  if (argument_path_ && text == argument_path_text_) return *argument_path_;
  return text.toStdString();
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
  for (QLineEdit* edit : {name_edit_, content_edit_, path_edit_}) edit->resize(grid_width, edit->height());
  exclude_edit_->resize(grid_left + grid_width - exclude_edit_->x(), exclude_edit_->height());
  LayoutColumns();
}

int MainForm::TextWidthPlus10(const QString& text) const {
  return QFontMetrics(grid_->font()).horizontalAdvance(text) + 10;
}

void MainForm::LayoutColumns() {
  QHeaderView* header = grid_->horizontalHeader();
  // A negative width leaves the column at the grid's default width, as the grid would
  // store it; zero hides the column.
  auto set_width = [header](int column, int width) {
    header->resizeSection(column, width < 0 ? kDefaultColumnWidth : width);
  };
  set_width(kSize, TextWidthPlus10(QStringLiteral("999.9 GB")));
  set_width(kDate, TextWidthPlus10(QStringLiteral("2222-22-22 22:22:22")));
  const int rest = grid_->width() - header->sectionSize(kSize) - header->sectionSize(kDate);
  set_width(kName, rest / 2 - 10);
  set_width(kPath, header->sectionSize(kName));
}

void MainForm::OnFind() { run_->Find(PathBytes()); }

void MainForm::OnStop() { run_->Stop(); }

void MainForm::ShowRunButtons(bool running) {
  stop_button_->setVisible(running);
  find_button_->setVisible(!running);
  ArrangeToolbar();
}

void MainForm::OnSelectDir() {
  if (const std::optional<QString> folder = dialogs.select_directory(this)) path_edit_->setText(*folder);
}

void MainForm::OnSave() {
  if (const std::optional<QString> path = dialogs.save_file_name(this)) ExportResults(*path);
}

void MainForm::ExportResults(const QString& path) {
  model_->ShowNewRows();
  const Status saved =
      SaveResults(table_, QFile::encodeName(path).toStdString(), SystemFileWriter());
  if (!saved.ok()) throw std::runtime_error(saved.message());
}

void MainForm::OnCopyResults() {
  model_->ShowNewRows();
  CopyTextToClipboard(table_.ResultsText());
}

void MainForm::OnAbout() { ShowNonModal(about_dlg_); }

void MainForm::OnOptions() { ShowNonModal(config_dlg_); }

void MainForm::OnHeaderClick(int column) {
  model_->SortByColumn(column, grid_->selectionModel());
}

bool MainForm::eventFilter(QObject* watched, QEvent* event) {
  if (watched == grid_->viewport()) {
    const QEvent::Type type = event->type();
    // The view's doubleClicked signal only comes for a cell; a double click on the blank
    // area below the rows opens the last row, so the viewport's own event is used.
    if (type == QEvent::MouseButtonDblClick &&
        static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
      RunHandler([&] { OnGridDoubleClick(); });
    }
    if ((type == QEvent::MouseButtonPress || type == QEvent::MouseButtonRelease ||
         type == QEvent::MouseButtonDblClick) &&
        static_cast<QMouseEvent*>(event)->button() != Qt::LeftButton) {
      return true;  // the context menu event still follows
    }
  }
  return QWidget::eventFilter(watched, event);
}

void MainForm::closeEvent(QCloseEvent* event) {
  OnClose();
  event->accept();
}

void MainForm::OnClose() {
  // A run may still be on the stack below this handler: stop it first, so that it
  // unwinds at its next folder entry instead of drawing into a closed window.
  if (Running()) OnStop();
  icons_.FreeIcons();
  // Closing the main window ends the program, also when About or Options is open.
  for (QWidget* w : {about_dlg_, config_dlg_}) {
    if (w) w->hide();
  }
}

}  // namespace krevona::app
