// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 Krevona File Finder developers
#include "app/main_form.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QCursor>
#include <QFile>
#include <QFontMetrics>
#include <QFrame>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QStatusBar>
#include <QTableView>

#include "app/digits_edit.h"
#include "app/error_box.h"
#include "app/flat_button.h"
#include "app/form_widgets.h"
#include "app/name_cell_delegate.h"
#include "app/pictures.h"
#include "app/warning_box.h"
#include "form/main_form_design.h"
#include "search/run_control.h"

namespace krevona::app {

using namespace form::design;

namespace {

QString Caption(const char* text) { return QString::fromUtf8(text); }

QRect PlaceOf(const Control& control) {
  const Place& p = control.place;
  return {p.left, p.top, p.width, p.height};
}

}  // namespace

namespace {

form::FormSetup MakeFormSetup(FormServices& services, form::JobRunner& sort_runner) {
  form::FormSetup setup;
  setup.job_runner = &sort_runner;
  setup.file_system = services.file_system;
  setup.clock = services.clock;
  setup.separators = services.separators;
  setup.code_page = std::move(services.code_page);
  setup.search_threads = services.search_threads;
  setup.background_sort_rows = services.background_sort_rows;
  return setup;
}

}  // namespace

MainForm::MainForm(FormServices services, const std::vector<std::string>& args)
    : sort_runner_([this] {
        // On the worker: the window's thread finishes the job from its event loop. A
        // call still queued when the window goes is dropped with it.
        QMetaObject::invokeMethod(
            this, [this] { RunHandler([this] { sort_runner_.Finish(); }); }, Qt::QueuedConnection);
      }),
      form_(std::make_unique<form::FinderForm>(static_cast<form::MainView&>(*this), desktop_,
                                               MakeFormSetup(services, sort_runner_))),
      icons_(services.icons ? std::move(services.icons) : DefaultIconProvider()) {
  setObjectName(QStringLiteral("Form1"));
  setWindowTitle(QString::fromUtf8(kAppTitle));
  setAccessibleName(QString::fromUtf8(kAppTitle));
  setWindowIcon(ApplicationIcon());
  move(kLeft, kTop);
  resize(kClientWidth, kClientHeight);

  dialogs = DesktopFormDialogs();

  BuildToolbar();
  BuildSearchForm();
  BuildGrid();
  BuildStatusBar();
  SetTabOrder();
  ReportEdits();
  BindKeys();

  // Align the panels as the design does before the window is first shown.
  toolbar_->setGeometry(0, 0, kClientWidth, kToolbarHeight);
  search_panel_->setGeometry(0, kToolbarHeight, kClientWidth,
                             kClientHeight - kToolbarHeight - kStatusHeight);
  status_bar_->setGeometry(0, kClientHeight - kStatusHeight, kClientWidth, kStatusHeight);
  ArrangeToolbar();
  // Smaller, buttons would cover each other and the status texts run into each other.
  setMinimumSize(MinimumClientSize());
  // The table starts blank (header and one empty row); the first argument goes into
  // the Path field.
  form_->Start(args);
  LayoutColumns();
  name_edit_->setFocus();
}

MainForm::~MainForm() {
  // Stop a run still on the stack (the program is ending): its pump must not touch a
  // half-destroyed window. A sort still running on the worker is waited for.
  form_.reset();
  ShowBusyCursor(false);
}

void MainForm::BuildToolbar() {
  toolbar_ = Named(new QFrame(this), "Panel1", QStringLiteral("Toolbar"));
  toolbar_->setFrameStyle(QFrame::Panel | QFrame::Raised);
  toolbar_->setLineWidth(kBevel);
  auto button = [this](ToolButtonIndex index, void (MainForm::*handler)()) {
    const ToolButton& entry = kToolButtons[index];
    const QString caption = Caption(entry.caption);
    auto* b = Named(new FlatButton(caption, PictureIcon(QLatin1String(entry.picture)),
                                   QSize(kButtonPicture, kButtonPicture), toolbar_),
                    entry.name, caption);
    b->resize(kButtonWidth, kButtonHeight);
    connect(b, &FlatButton::clicked, this,
            [this, handler] { RunHandler([&] { (this->*handler)(); }); });
    return b;
  };
  select_dir_button_ = button(kSelectDirButton, &MainForm::OnSelectDir);
  save_button_ = button(kSaveButton, &MainForm::OnSave);
  copy_results_button_ = button(kCopyResultsButton, &MainForm::OnCopyResults);
  options_button_ = button(kOptionsButton, &MainForm::OnOptions);
  about_button_ = button(kAboutButton, &MainForm::OnAbout);
  find_button_ = button(kFindButton, &MainForm::OnFind);
  stop_button_ = button(kStopButton, &MainForm::OnStop);
  stop_button_->setVisible(false);
}

void MainForm::BuildSearchForm() {
  search_panel_ = Named(new QWidget(this), "Panel2", QStringLiteral("Search"));
  auto label = [this](const Control& entry) {
    return MakeLabel(search_panel_, entry.name, Caption(entry.caption), entry.place.left,
                     entry.place.top);
  };
  auto check_box = [this](const Control& entry, bool checked) {
    return MakeCheckBox(search_panel_, entry.name, Caption(entry.caption), PlaceOf(entry), checked);
  };
  auto edit = [this](const Control& entry, QLabel* named_by) {
    return MakeEdit<QLineEdit>(search_panel_, entry.name, named_by, PlaceOf(entry));
  };
  auto digits_edit = [this](const Control& entry, QLabel* named_by) {
    return MakeEdit<DigitsEdit>(search_panel_, entry.name, named_by, PlaceOf(entry));
  };
  name_label_ = label(kNameLabel);
  name_edit_ = edit(kNameEdit, name_label_);
  content_label_ = label(kContentLabel);
  ignore_case_box_ = check_box(kIgnoreCaseBox, false);
  hex_box_ = check_box(kHexBox, false);
  unicode_box_ = check_box(kUnicodeBox, false);
  content_edit_ = edit(kContentEdit, content_label_);
  path_label_ = label(kPathLabel);
  subdirs_box_ = check_box(kSubdirsBox, true);
  path_edit_ = edit(kPathEdit, path_label_);
  size_label_ = label(kSizeLabel);
  min_size_edit_ = digits_edit(kMinSizeEdit, size_label_);
  size_dash_label_ = label(kSizeDashLabel);
  max_size_edit_ = digits_edit(kMaxSizeEdit, size_label_);
  exclude_label_ = label(kExcludeLabel);
  exclude_edit_ = edit(kExcludeEdit, exclude_label_);
  // The two size fields share one label; tell them apart for screen readers.
  min_size_edit_->setAccessibleName(Caption(kMinSizeAccessibleName));
  max_size_edit_->setAccessibleName(Caption(kMaxSizeAccessibleName));
  size_label_->setBuddy(min_size_edit_);
}

void MainForm::BuildGrid() {
  grid_ = Named(new QTableView(search_panel_), kGrid.name, QStringLiteral("Results"));
  grid_->setGeometry(PlaceOf(kGrid));
  model_ = new ResultModel(form_->rows(), this);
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
  auto item = [this](MenuItemIndex index, void (MainForm::*handler)()) {
    const MenuItem& entry = kRowMenu[index];
    QAction* action = row_menu_->addAction(Caption(entry.caption));
    action->setObjectName(QLatin1String(entry.name));
    connect(action, &QAction::triggered, this,
            [this, handler] { RunHandler([&] { (this->*handler)(); }); });
    return action;
  };
  auto separator = [this](MenuItemIndex index) {
    row_menu_->addSeparator()->setObjectName(QLatin1String(kRowMenu[index].name));
  };
  open_file_action_ = item(kOpenFileItem, &MainForm::OnOpenFile);
  open_folder_action_ = item(kOpenFolderItem, &MainForm::OnOpenFolder);
  separator(kSeparator1);
  copy_selected_action_ = item(kCopySelectedItem, &MainForm::OnCopySelected);
  separator(kSeparator2);
  delete_selected_action_ = item(kDeleteSelectedItem, &MainForm::OnDeleteSelected);
  // Only the left button changes the selection: a right click opens the menu on the
  // rows selected before.
  grid_->viewport()->installEventFilter(this);
  desktop_.SetDragSource(grid_->viewport());
  grid_->setContextMenuPolicy(Qt::CustomContextMenu);
  connect(grid_, &QWidget::customContextMenuRequested, this,
          [this](const QPoint& pos) { row_menu_->popup(grid_->viewport()->mapToGlobal(pos)); });
}

void MainForm::BuildStatusBar() {
  status_bar_ = Named(new QStatusBar(this), "StatusBar1", QStringLiteral("Status"));
  status_bar_->setSizeGripEnabled(true);
  // A panel's accessible name is left unset, so screen readers get the text it shows
  // (and hear when it changes); what the panel is for is its description.
  auto panel = [this](const char* name, const QString& role) {
    auto* label = new QLabel(status_bar_);
    label->setObjectName(QLatin1String(name));
    label->setAccessibleDescription(role);
    return label;
  };
  time_panel_ = panel("StatusPanel0", QStringLiteral("Search time"));
  time_panel_->setFixedWidth(kTimePanelWidth);
  count_panel_ = panel("StatusPanel1", QStringLiteral("Files found"));
  // The last panel runs on to the bar's right edge, as a status bar's last part does,
  // so "12345 file/s found" is not cut at its 50 designed pixels; the window is never
  // made too narrow for that text.
  QLabel sample(QString::fromStdString(FoundText(12345)));
  sample.setFont(count_panel_->font());
  count_panel_->setMinimumWidth(std::max(50, sample.sizeHint().width()));
  status_bar_->addWidget(time_panel_);
  status_bar_->addWidget(count_panel_, 1);
}

void MainForm::SetTabOrder() {
  const QList<QWidget*> order = {name_edit_,     content_edit_, path_edit_,       grid_,
                                 hex_box_,       unicode_box_,  ignore_case_box_, subdirs_box_,
                                 max_size_edit_, exclude_edit_, min_size_edit_};
  for (QWidget* w : order) w->setFocusPolicy(w == grid_ ? Qt::StrongFocus : w->focusPolicy());
  for (int i = 1; i < order.size(); ++i) QWidget::setTabOrder(order[i - 1], order[i]);
}

void MainForm::ReportEdits() {
  // The form hears of every change of an edit, also in the middle of a run.
  for (form::Field field : {form::Field::kName, form::Field::kContent, form::Field::kPath,
                            form::Field::kMinSize, form::Field::kMaxSize, form::Field::kExclude}) {
    connect(FieldEdit(field), &QLineEdit::textChanged, this,
            [this, field] { form_->FieldEdited(field); });
  }
}

QLineEdit* MainForm::FieldEdit(form::Field field) const {
  switch (field) {
    case form::Field::kName: return name_edit_;
    case form::Field::kContent: return content_edit_;
    case form::Field::kPath: return path_edit_;
    case form::Field::kMinSize: return min_size_edit_;
    case form::Field::kMaxSize: return max_size_edit_;
    case form::Field::kExclude: return exclude_edit_;
  }
  return name_edit_;
}

std::string MainForm::FieldText(form::Field field) const {
  return FieldEdit(field)->text().toStdString();
}

void MainForm::SetFieldText(form::Field field, std::string_view text) {
  FieldEdit(field)->setText(QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())));
}

bool MainForm::IsChecked(form::Check box) const {
  switch (box) {
    case form::Check::kHex: return hex_box_->isChecked();
    case form::Check::kUnicode: return unicode_box_->isChecked();
    case form::Check::kIgnoreCase: return ignore_case_box_->isChecked();
    case form::Check::kSubdirs: return subdirs_box_->isChecked();
  }
  return false;
}

void MainForm::ShowButton(form::Button button, bool shown) {
  (button == form::Button::kFind ? find_button_ : stop_button_)->setVisible(shown);
  ArrangeToolbar();
  // The pointer over the grid is busy while "Stop" is on show: from the start of a run
  // to its end, its stop or its error; the window stays usable all the while.
  if (button == form::Button::kStop) {
    if (shown) {
      grid_->setCursor(Qt::BusyCursor);
    } else {
      grid_->unsetCursor();
    }
  }
}

void MainForm::SetStatusText(form::StatusPanel panel, std::string_view text) {
  (panel == form::StatusPanel::kTime ? time_panel_ : count_panel_)
      ->setText(QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())));
}

std::pair<int, int> MainForm::SelectionRows() const {
  const form::RowRange rows = SelectedRows();
  return {rows.top, rows.bottom};
}

form::RowRange MainForm::SelectedRows() const {
  const QItemSelection selection = grid_->selectionModel()->selection();
  if (selection.isEmpty()) return {kNoRow, kNoRow};
  int top = selection.first().top();
  int bottom = selection.first().bottom();
  for (const QItemSelectionRange& range : selection) {
    top = std::min(top, range.top());
    bottom = std::max(bottom, range.bottom());
  }
  return {top, bottom};
}

int MainForm::CurrentRow() const {
  const QModelIndex current = grid_->selectionModel()->currentIndex();
  return current.isValid() ? current.row() : kNoRow;
}

void MainForm::SetCurrentRow(int row) {
  const QModelIndex current = grid_->selectionModel()->currentIndex();
  grid_->selectionModel()->setCurrentIndex(
      model_->index(row, current.isValid() ? current.column() : 0),
      QItemSelectionModel::ClearAndSelect);
}

int MainForm::HitRowUnderPointer() const {
  const QPoint point = grid_->viewport()->mapFromGlobal(QCursor::pos());
  if (point.y() < 0) return kHeaderRow;  // the header lies above the viewport
  const int row = grid_->rowAt(point.y());
  return row < 0 ? kBelowLastRow : row;
}

std::optional<std::string> MainForm::AskFolder() {
  const std::optional<QString> folder = dialogs.select_directory(this);
  if (!folder) return std::nullopt;
  return folder->toStdString();
}

std::optional<form::SaveAnswer> MainForm::AskSaveFile() {
  const std::optional<SaveDialogAnswer> answer = dialogs.save_file_name(this);
  if (!answer) return std::nullopt;
  return form::SaveAnswer{QFile::encodeName(answer->path).toStdString(), answer->filter};
}

void MainForm::PumpMessages() { QCoreApplication::processEvents(QEventLoop::AllEvents); }

form::ErrorChoice MainForm::ShowErrorBox(std::string_view title, std::string_view text) {
  return AskErrorBox(QString::fromUtf8(title.data(), static_cast<qsizetype>(title.size())),
                     QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())));
}

void MainForm::ShowWarningBox(std::string_view /*title*/, std::string_view text) {
  // The warning box has the program's name as its title, as the form asks.
  app::ShowWarningBox(QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())));
}

void MainForm::EndProgram() { app::EndProgram(); }

bool MainForm::eventFilter(QObject* watched, QEvent* event) {
  if (watched == grid_) {
    // The grid's keys (main_form_keys.cpp); a menu key the platform turns into a
    // context-menu event opens the menu at the top selected row as Shift+F10 does.
    if (event->type() == QEvent::KeyPress && GridKey(static_cast<QKeyEvent*>(event))) return true;
    if (event->type() == QEvent::ContextMenu &&
        static_cast<QContextMenuEvent*>(event)->reason() == QContextMenuEvent::Keyboard) {
      ShowRowMenu();
      return true;
    }
  }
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
    const bool mouse = type == QEvent::MouseButtonPress || type == QEvent::MouseButtonRelease ||
                       type == QEvent::MouseButtonDblClick || type == QEvent::MouseMove;
    if (mouse && GridDrag(type, static_cast<QMouseEvent*>(event))) return true;
  }
  return QWidget::eventFilter(watched, event);
}

bool MainForm::GridDrag(QEvent::Type type, const QMouseEvent* event) {
  if (type == QEvent::MouseButtonPress) {
    // A press outside the selection (or with a modifier) selects as ever; the view
    // keeps the selection on a plain press inside it until the button goes up.
    const QModelIndex pressed = grid_->indexAt(event->position().toPoint());
    const bool in_selection =
        pressed.isValid() && !model_->IsBlank() && grid_->selectionModel()->isSelected(pressed);
    if (in_selection && event->modifiers() == Qt::NoModifier) {
      drag_start_ = event->position().toPoint();
    } else {
      drag_start_.reset();
    }
    return false;
  }
  if (type == QEvent::MouseButtonRelease || type == QEvent::MouseButtonDblClick) {
    drag_start_.reset();
    return false;
  }
  if (type != QEvent::MouseMove || !drag_start_) return false;
  if (!(event->buttons() & Qt::LeftButton)) {
    drag_start_.reset();
    return false;
  }
  // While the press may still become a drag, the view does not select by moving.
  if ((event->position().toPoint() - *drag_start_).manhattanLength() <
      QApplication::startDragDistance()) {
    return true;
  }
  drag_start_.reset();
  RunHandler([&] { OnDragSelected(); });
  return true;
}

void MainForm::ShowBusyCursor(bool busy) {
  if (busy == busy_cursor_) return;
  busy_cursor_ = busy;
  if (busy) {
    QApplication::setOverrideCursor(Qt::BusyCursor);
  } else {
    QApplication::restoreOverrideCursor();
  }
}

void MainForm::closeEvent(QCloseEvent* event) {
  OnClose();
  event->accept();
}

void MainForm::OnClose() {
  // A run may still be on the stack below this handler: stop it first, so that it
  // unwinds at its next folder entry instead of drawing into a closed window.
  form_->Close();
  icons_.FreeIcons();
  // Closing the main window ends the program, also when About or Options is open.
  for (QWidget* w : {about_dlg_, config_dlg_}) {
    if (w) w->hide();
  }
}

}  // namespace krevona::app
