// SPDX-License-Identifier: MIT
#include "app/main_form.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QCursor>
#include <QMouseEvent>
#include <QCloseEvent>
#include <QFile>
#include <QFileDialog>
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
#include "app/name_cell_delegate.h"
#include "app/pictures.h"
#include "export/exporters.h"
#include "platform/desktop/clipboard_text.h"
#include "platform/desktop/shell_services.h"
#include "platform/file_writer.h"
#include "search/content_matcher.h"
#include "search/engine_choice.h"
#include "results/row_actions.h"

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

template <class W>
W* Named(W* widget, const char* name, const QString& accessible) {
  widget->setObjectName(QLatin1String(name));
  widget->setAccessibleName(accessible);
  return widget;
}

QLabel* MakeLabel(QWidget* parent, const char* name, const QString& text, int left, int top) {
  auto* label = Named(new QLabel(text, parent), name, text);
  label->adjustSize();
  label->move(left, top);
  return label;
}

template <class Edit>
Edit* MakeEdit(QWidget* parent, const char* name, QLabel* label, QRect place) {
  auto* edit = Named(new Edit(parent), name, label->text());
  edit->setGeometry(place);
  label->setBuddy(edit);
  return edit;
}

QCheckBox* MakeCheckBox(QWidget* parent, const char* name, const QString& text, QRect place,
                        bool checked) {
  auto* box = Named(new QCheckBox(text, parent), name, text);
  box->setChecked(checked);
  // The design widths fit the caption in the design font; a wider desktop font would
  // cut the caption, so the box grows to its caption (never shrinks).
  place.setWidth(std::max(place.width(), box->sizeHint().width()));
  box->setGeometry(place);
  return box;
}

std::optional<QString> RunSelectDirectoryDialog(QWidget* parent) {
  QFileDialog dialog(parent);
  dialog.setObjectName(QStringLiteral("SelectDirectoryDialog1"));
  dialog.setFileMode(QFileDialog::Directory);
  dialog.setOption(QFileDialog::ShowDirsOnly);
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
  return dialog.selectedFiles().constFirst();
}

}  // namespace

void ConfigureSaveDialog(QFileDialog& dialog) {
  dialog.setObjectName(QStringLiteral("SaveDialog1"));
  dialog.setAcceptMode(QFileDialog::AcceptSave);
  dialog.setFileMode(QFileDialog::AnyFile);
  dialog.setNameFilters({QStringLiteral("Comma Separated Value CSV (*.csv)"),
                         QStringLiteral("HTML Table (*.htm)"), QStringLiteral("INI File (*.ini)"),
                         QStringLiteral("XML File (*.xml)"), QStringLiteral("JSON File (*.json)"),
                         QStringLiteral("Text (*.txt)")});
  dialog.selectNameFilter(QStringLiteral("Comma Separated Value CSV (*.csv)"));
  dialog.setDefaultSuffix(QStringLiteral("csv"));
  dialog.setOption(QFileDialog::DontConfirmOverwrite);
}

namespace {

std::optional<QString> RunSaveDialog(QWidget* parent) {
  QFileDialog dialog(parent);
  ConfigureSaveDialog(dialog);
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
  return dialog.selectedFiles().constFirst();
}

std::unique_ptr<CodePage> OpenConfiguredCodePage() {
  std::string error;
  std::unique_ptr<CodePage> page = OpenCodePage(CodePageSetting(std::nullopt), error);
  if (!page) throw std::runtime_error(error);
  return page;
}

}  // namespace

void ShowNonModal(QWidget* window) {
  if (!window) return;
  window->show();
  window->raise();
  window->activateWindow();
}

TForm1::TForm1(FormServices services, const std::vector<std::string>& args)
    : file_system_(services.file_system ? *services.file_system : SystemFileSystem()),
      search_threads_(services.search_threads > 0 ? services.search_threads : OnlineCores()),
      clock_(services.clock ? *services.clock : SystemTickClock()),
      separators_(services.separators),
      table_(services.separators),
      icons_(services.icons ? std::move(services.icons) : DefaultIconProvider()),
      run_(clock_),
      code_page_(services.code_page ? std::move(services.code_page) : OpenConfiguredCodePage()) {
  setObjectName(QStringLiteral("Form1"));
  setWindowTitle(QString::fromUtf8(kAppTitle));
  setAccessibleName(QString::fromUtf8(kAppTitle));
  setWindowIcon(ApplicationIcon());
  move(690, 309);
  resize(kClientWidth, kClientHeight);

  dialogs.select_directory = RunSelectDirectoryDialog;
  dialogs.save_file_name = RunSaveDialog;

  BuildToolbar();
  BuildSearchForm();
  BuildGrid();
  BuildStatusBar();
  SetTabOrder();
  criteria_ = std::make_unique<EditCriteria>(Edit1, Edit7, Edit5, Edit6);
  pump_ = std::make_unique<WindowPump>(*model_);

  // Align the panels as the design does before the window is first shown.
  Panel1->setGeometry(0, 0, kClientWidth, kToolbarHeight);
  Panel2->setGeometry(0, kToolbarHeight, kClientWidth,
                      kClientHeight - kToolbarHeight - kStatusHeight);
  StatusBar1->setGeometry(0, kClientHeight - kStatusHeight, kClientWidth, kStatusHeight);
  ArrangeToolbar();
  FormCreate(args);
  Edit1->setFocus();
}

TForm1::~TForm1() {
  // Stop a run still on the stack (the program is ending): its pump must not touch a
  // half-destroyed window.
  run_.Stop();
}

void TForm1::BuildToolbar() {
  Panel1 = Named(new QFrame(this), "Panel1", QStringLiteral("Toolbar"));
  Panel1->setFrameStyle(QFrame::Panel | QFrame::Raised);
  Panel1->setLineWidth(kBevel);
  auto button = [this](const char* name, const QString& caption, const char* picture,
                       void (TForm1::*handler)()) {
    auto* b = Named(new FlatButton(caption, PictureIcon(QLatin1String(picture)), QSize(30, 30), Panel1),
                    name, caption);
    b->resize(kButtonWidth, kButtonHeight);
    connect(b, &FlatButton::clicked, this, [this, handler] { RunHandler([&] { (this->*handler)(); }); });
    return b;
  };
  SpeedButton2 = button("SpeedButton2", QStringLiteral("Select dir"), "folder", &TForm1::SpeedButton2Click);
  SpeedButton3 = button("SpeedButton3", QStringLiteral("Save results"), "floppy", &TForm1::SpeedButton3Click);
  SpeedButton5 = button("SpeedButton5", QStringLiteral("Copy results"), "clipboard", &TForm1::SpeedButton5Click);
  SpeedButton6 = button("SpeedButton6", QStringLiteral("Options"), "gears", &TForm1::SpeedButton6Click);
  SpeedButton4 = button("SpeedButton4", QStringLiteral("About"), "info", &TForm1::SpeedButton4Click);
  SpeedButton7 = button("SpeedButton7", QStringLiteral("Find!"), "magnifier", &TForm1::SpeedButton7Click);
  SpeedButton8 = button("SpeedButton8", QStringLiteral("Stop"), "stop", &TForm1::SpeedButton8Click);
  SpeedButton8->setVisible(false);
}

void TForm1::ArrangeToolbar() {
  // Left-aligned buttons side by side from the left edge; the right-aligned ones from
  // the right edge, hidden ones taking no room.
  int left = kBevel;
  for (FlatButton* b : {SpeedButton2, SpeedButton3, SpeedButton5, SpeedButton6, SpeedButton4}) {
    b->setGeometry(left, kBevel, kButtonWidth, kButtonHeight);
    left += kButtonWidth;
  }
  int right = Panel1->width() - kBevel;
  for (FlatButton* b : {SpeedButton8, SpeedButton7}) {
    if (b->isHidden()) continue;
    right -= kButtonWidth;
    b->setGeometry(right, kBevel, kButtonWidth, kButtonHeight);
  }
}

void TForm1::BuildSearchForm() {
  Panel2 = Named(new QWidget(this), "Panel2", QStringLiteral("Search"));
  Label1 = MakeLabel(Panel2, "Label1", QStringLiteral("File name"), 16, 16);
  Edit1 = MakeEdit<QLineEdit>(Panel2, "Edit1", Label1, {16, 32, 500, 23});
  Label2 = MakeLabel(Panel2, "Label2", QStringLiteral("Find content"), 16, 72);
  CheckBox3 = MakeCheckBox(Panel2, "CheckBox3", QStringLiteral("Ignore case"), {288, 64, 80, 19}, false);
  CheckBox1 = MakeCheckBox(Panel2, "CheckBox1", QStringLiteral("Hex"), {389, 64, 41, 19}, false);
  CheckBox2 = MakeCheckBox(Panel2, "CheckBox2", QStringLiteral("Unicode"), {452, 64, 64, 19}, false);
  Edit2 = MakeEdit<QLineEdit>(Panel2, "Edit2", Label2, {16, 88, 500, 23});
  Label3 = MakeLabel(Panel2, "Label3", QStringLiteral("Path"), 16, 128);
  CheckBox4 = MakeCheckBox(Panel2, "CheckBox4", QStringLiteral("Subdirs"), {452, 124, 59, 19}, true);
  Edit3 = MakeEdit<QLineEdit>(Panel2, "Edit3", Label3, {16, 144, 500, 23});
  Label4 = MakeLabel(Panel2, "Label4", QStringLiteral("Size"), 16, 184);
  Edit7 = MakeEdit<DigitsEdit>(Panel2, "Edit7", Label4, {16, 200, 100, 23});
  Label6 = MakeLabel(Panel2, "Label6", QStringLiteral("-"), 124, 204);
  Edit5 = MakeEdit<DigitsEdit>(Panel2, "Edit5", Label4, {136, 200, 100, 23});
  Label5 = MakeLabel(Panel2, "Label5", QStringLiteral("Exclude names"), 256, 184);
  Edit6 = MakeEdit<QLineEdit>(Panel2, "Edit6", Label5, {256, 200, 260, 23});
  // The two size fields share one label; tell them apart for screen readers.
  Edit7->setAccessibleName(QStringLiteral("Size from"));
  Edit5->setAccessibleName(QStringLiteral("Size to"));
  Label4->setBuddy(Edit7);
}

void TForm1::BuildGrid() {
  SG = Named(new QTableView(Panel2), "SG", QStringLiteral("Results"));
  SG->setGeometry(16, 240, 500, 136);
  model_ = new ResultModel(table_, this);
  SG->setModel(model_);
  SG->setItemDelegate(new NameCellDelegate(icons_, SG));
  SG->setEditTriggers(QAbstractItemView::NoEditTriggers);
  SG->setSelectionBehavior(QAbstractItemView::SelectItems);
  SG->setSelectionMode(QAbstractItemView::ContiguousSelection);
  SG->setTextElideMode(Qt::ElideNone);
  SG->setWordWrap(false);
  SG->setSortingEnabled(false);
  SG->setShowGrid(true);
  SG->setTabKeyNavigation(false);
  SG->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
  SG->setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
  SG->verticalHeader()->hide();
  SG->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  SG->verticalHeader()->setDefaultSectionSize(QFontMetrics(SG->font()).height() + 6);
  QHeaderView* header = SG->horizontalHeader();
  header->setObjectName(QStringLiteral("SGHeader"));
  header->setSectionResizeMode(QHeaderView::Interactive);
  header->setStretchLastSection(false);
  header->setMinimumSectionSize(0);
  header->setHighlightSections(false);
  header->setSectionsClickable(true);
  header->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  // A header click sorts; it must not also select the column as a table view would.
  QObject::disconnect(header, SIGNAL(sectionPressed(int)), SG, nullptr);
  QObject::disconnect(header, SIGNAL(sectionEntered(int)), SG, nullptr);
  connect(header, &QHeaderView::sectionClicked, this,
          [this](int column) { RunHandler([&] { SGHeaderClick(column); }); });

  PopupMenu1 = new QMenu(this);
  PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
  PopupMenu1->setAccessibleName(QStringLiteral("Result actions"));
  auto item = [this](const char* name, const QString& caption, void (TForm1::*handler)()) {
    QAction* action = PopupMenu1->addAction(caption);
    action->setObjectName(QLatin1String(name));
    connect(action, &QAction::triggered, this, [this, handler] { RunHandler([&] { (this->*handler)(); }); });
    return action;
  };
  MenuItem1 = item("MenuItem1", QStringLiteral("Open file"), &TForm1::MenuItem1Click);
  MenuItem2 = item("MenuItem2", QStringLiteral("Open directory"), &TForm1::MenuItem2Click);
  PopupMenu1->addSeparator()->setObjectName(QStringLiteral("Separator1"));
  MenuItem3 = item("MenuItem3", QStringLiteral("Copy selected"), &TForm1::MenuItem3Click);
  PopupMenu1->addSeparator()->setObjectName(QStringLiteral("Separator2"));
  MenuItem5 = item("MenuItem5", QStringLiteral("Delete selected"), &TForm1::MenuItem5Click);
  // Only the left button changes the selection: a right click opens the menu on the
  // rows selected before.
  SG->viewport()->installEventFilter(this);
  SG->setContextMenuPolicy(Qt::CustomContextMenu);
  connect(SG, &QWidget::customContextMenuRequested, this,
          [this](const QPoint& pos) { PopupMenu1->popup(SG->viewport()->mapToGlobal(pos)); });
}

void TForm1::BuildStatusBar() {
  StatusBar1 = Named(new QStatusBar(this), "StatusBar1", QStringLiteral("Status"));
  StatusBar1->setSizeGripEnabled(true);
  StatusPanel0 = Named(new QLabel(StatusBar1), "StatusPanel0", QStringLiteral("Search time"));
  StatusPanel0->setFixedWidth(300);
  StatusPanel1 = Named(new QLabel(StatusBar1), "StatusPanel1", QStringLiteral("Files found"));
  // The last panel runs on to the bar's right edge, as a status bar's last part does,
  // so "12345 file/s found" is not cut at its 50 designed pixels.
  StatusPanel1->setMinimumWidth(50);
  StatusBar1->addWidget(StatusPanel0);
  StatusBar1->addWidget(StatusPanel1, 1);
}

void TForm1::SetTabOrder() {
  const QList<QWidget*> order = {Edit1,     Edit2,     Edit3,     SG,    CheckBox1, CheckBox2,
                                 CheckBox3, CheckBox4, Edit5,     Edit6, Edit7};
  for (QWidget* w : order) w->setFocusPolicy(w == SG ? Qt::StrongFocus : w->focusPolicy());
  for (int i = 1; i < order.size(); ++i) QWidget::setTabOrder(order[i - 1], order[i]);
}

void TForm1::FormCreate(const std::vector<std::string>& args) {
  // The table starts blank (header and one empty row) with no raw sizes.
  if (!args.empty() && !args.front().empty()) {
    argument_path_ = args.front();
    argument_path_text_ = QString::fromStdString(args.front());
    Edit3->setText(argument_path_text_);
  }
  LayoutColumns();
}

std::string TForm1::PathBytes() const {
  const QString text = Edit3->text();
  if (argument_path_ && text == argument_path_text_) return *argument_path_;
  return text.toStdString();
}

void TForm1::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  const int w = width();
  const int h = height();
  Panel1->setGeometry(0, 0, w, kToolbarHeight);
  StatusBar1->setGeometry(0, h - kStatusHeight, w, kStatusHeight);
  Panel2->setGeometry(0, kToolbarHeight, w, std::max(0, h - kToolbarHeight - kStatusHeight));
  ArrangeToolbar();
  RunHandler([this] { FormResize(); });
}

void TForm1::FormResize() {
  const int grid_left = SG->x();
  const int grid_width = Panel2->width() - 2 * grid_left;
  const int grid_height = Panel2->height() - SG->y() - grid_left;
  SG->resize(grid_width, grid_height);
  for (QLineEdit* edit : {Edit1, Edit2, Edit3}) edit->resize(grid_width, edit->height());
  Edit6->resize(grid_left + grid_width - Edit6->x(), Edit6->height());
  LayoutColumns();
}

int TForm1::TextWidthPlus10(const QString& text) const {
  return QFontMetrics(SG->font()).horizontalAdvance(text) + 10;
}

void TForm1::LayoutColumns() {
  QHeaderView* header = SG->horizontalHeader();
  // A negative width leaves the column at the grid's default width, as the grid would
  // store it; zero hides the column.
  auto set_width = [header](int column, int width) {
    header->resizeSection(column, width < 0 ? kDefaultColumnWidth : width);
  };
  set_width(kSize, TextWidthPlus10(QStringLiteral("999.9 GB")));
  set_width(kDate, TextWidthPlus10(QStringLiteral("2222-22-22 22:22:22")));
  const int rest = SG->width() - header->sectionSize(kSize) - header->sectionSize(kDate);
  set_width(kName, rest / 2 - 10);
  set_width(kPath, header->sectionSize(kName));
}

void TForm1::SpeedButton7Click() {
  // A click queued before "Stop" was handled arrives while the stopped run unwinds:
  // it is dropped rather than nesting a second run inside the first.
  if (running_) return;
  model_->ResetTable();
  std::unique_ptr<ContentTest> content = PrepareContentSearch();
  run_.Start();
  ShowRunningButtons();
  const bool subdirs = CheckBox4->isChecked();
  const std::string start = StartFolderFromField(PathBytes());

  running_ = true;
  pump_->Restart();
  struct EndOfRun {
    TForm1* form;
    ~EndOfRun() {
      form->running_ = false;
      form->model_->FlushNewRows();  // rows found before an error stay visible
      if (!form->run_.Stopped()) form->SpeedButton8Click();
    }
  } end_of_run{this};

  // Every core: workers read ahead, this thread commits the rows and never reads the disk.
  EngineSetup setup{file_system_, *criteria_, table_, run_, pump_.get(), {}, search_threads_, {}};
  if (content) {
    setup.make_content = [this] { return std::make_unique<ContentMatcher>(content_search_); };
  }
  ChosenSearchEngine engine(std::move(setup));
  engine.SearchDir(start, subdirs);
  model_->FlushNewRows();
  const int64_t elapsed = run_.ElapsedMs();
  StatusPanel0->setText(QString::fromStdString(CompletedText(elapsed, separators_.decimal)));
  StatusPanel1->setText(QString::fromStdString(FoundText(table_.FoundCount())));
  SpeedButton8Click();
}

void TForm1::SpeedButton8Click() {
  run_.Stop();
  ShowIdleButtons();
}

void TForm1::ShowIdleButtons() {
  SpeedButton8->setVisible(false);
  SpeedButton7->setVisible(true);
  ArrangeToolbar();
}

void TForm1::ShowRunningButtons() {
  SpeedButton7->setVisible(false);
  SpeedButton8->setVisible(true);
  ArrangeToolbar();
}

std::unique_ptr<ContentTest> TForm1::PrepareContentSearch() {
  const ContentFields fields{Edit2->text().toStdString(), CheckBox1->isChecked(),
                             CheckBox2->isChecked(), CheckBox3->isChecked()};
  const std::string text = krevona::PrepareContentSearch(content_search_, fields, *code_page_);
  if (text != fields.text) Edit2->setText(QString::fromStdString(text));  // hex pairs
  if (content_search_.mode == smNameOnly) return nullptr;
  return std::make_unique<ContentMatcher>(content_search_);
}

void TForm1::SpeedButton2Click() {
  if (const std::optional<QString> folder = dialogs.select_directory(this)) Edit3->setText(*folder);
}

void TForm1::SpeedButton3Click() {
  if (const std::optional<QString> path = dialogs.save_file_name(this)) ExportResults(*path);
}

void TForm1::ExportResults(const QString& path) {
  model_->FlushNewRows();
  SaveResults(table_, QFile::encodeName(path).toStdString(), SystemFileWriter());
}

void TForm1::SpeedButton5Click() {
  model_->FlushNewRows();
  CopyTextToClipboard(table_.ResultsText());
}

void TForm1::SpeedButton4Click() { ShowNonModal(about_dlg_); }

void TForm1::SpeedButton6Click() { ShowNonModal(config_dlg_); }

void TForm1::SGHeaderClick(int column) {
  const QModelIndex current = SG->currentIndex();
  const int row = current.isValid() ? current.row() : -1;
  const int moved_to = model_->SortByColumn(column, row);
  if (current.isValid() && moved_to != row) {
    // The current file stays current; the selection shrinks to its cell.
    SG->selectionModel()->setCurrentIndex(model_->index(moved_to, current.column()),
                                          QItemSelectionModel::ClearAndSelect);
  }
}

// The row actions act on files only: with nothing selected, or on the empty row of a
// search without results, they do nothing.

void TForm1::SGDblClick() {
  int hit = HitRowUnderPointer();
  // Below the rows means the last row the grid shows (a running search may hold more).
  if (hit == kBelowLastRow) hit = model_->rowCount();
  if (const int row = DoubleClickRow(table_, hit)) OpenWithShell(RowFullPath(table_, row));
}

void TForm1::MenuItem1Click() {
  if (const int row = ActionRow(table_, SelectionRows().first))
    OpenWithShell(RowFullPath(table_, row));
}

void TForm1::MenuItem2Click() {
  if (const int row = ActionRow(table_, SelectionRows().first))
    RevealInExplorer(RowFullPath(table_, row));
}

void TForm1::MenuItem3Click() {
  const auto [top, bottom] = SelectionRows();
  const std::string base = CopyBaseFolder(PathBytes());
  const ShellStatus status = CopyFilesToClipboard(base, CopyRelativeNames(table_, base, top, bottom));
  if (!status.ok) throw std::runtime_error(status.message);
}

void TForm1::MenuItem5Click() {
  const int row = ActionRow(table_, SelectionRows().first);
  if (row == 0) return;
  // Nothing on the desktop tells the user when the trash refuses, so the error box does;
  // the row stays, since its file is still there.
  const ShellStatus status = DeleteToRecycleBin(RowFullPath(table_, row));
  if (!status.ok) throw std::runtime_error(status.message);
  // The table's NextRow follows its row count, so a running search appends right below
  // the last row and leaves no gap.
  model_->RemoveRow(row - 1);
}

bool TForm1::eventFilter(QObject* watched, QEvent* event) {
  if (watched == SG->viewport()) {
    const QEvent::Type type = event->type();
    // The view's doubleClicked signal only comes for a cell; a double click on the blank
    // area below the rows opens the last row, so the viewport's own event is used.
    if (type == QEvent::MouseButtonDblClick &&
        static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
      RunHandler([&] { SGDblClick(); });
    }
    if ((type == QEvent::MouseButtonPress || type == QEvent::MouseButtonRelease ||
         type == QEvent::MouseButtonDblClick) &&
        static_cast<QMouseEvent*>(event)->button() != Qt::LeftButton) {
      return true;  // the context menu event still follows
    }
  }
  return QWidget::eventFilter(watched, event);
}

std::pair<int, int> TForm1::SelectionRows() const {
  const QItemSelection selection = SG->selectionModel()->selection();
  if (selection.isEmpty()) return {0, 0};
  int top = selection.first().top();
  int bottom = selection.first().bottom();
  for (const QItemSelectionRange& range : selection) {
    top = std::min(top, range.top());
    bottom = std::max(bottom, range.bottom());
  }
  return {top + 1, bottom + 1};
}

int TForm1::HitRowUnderPointer() const {
  const QPoint point = SG->viewport()->mapFromGlobal(QCursor::pos());
  if (point.y() < 0) return 0;  // the header lies above the viewport
  const int row = SG->rowAt(point.y());
  return row < 0 ? -1 : row + 1;
}

void TForm1::closeEvent(QCloseEvent* event) {
  FormClose();
  event->accept();
}

void TForm1::FormClose() {
  // A run may still be on the stack below this handler: stop it first, so that it
  // unwinds at its next folder entry instead of drawing into a closed window.
  if (running_) SpeedButton8Click();
  icons_.FreeIcons();
  // Closing the main window ends the program, also when About or Options is open.
  for (QWidget* w : {about_dlg_, config_dlg_}) {
    if (w) w->hide();
  }
}

}  // namespace krevona::app
