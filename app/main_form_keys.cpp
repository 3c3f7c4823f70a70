// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 Krevona File Finder developers
// The main window's keys (form/key_map.h) and its place on the screen
// (form/window_place.h).
//
// Mnemonics are the toolkit's own: an "&" in a caption underlines the letter, and
// Alt with it clicks the button, turns the check box over or gives the label's field
// the focus, only while the control is shown. The window-wide keys click the toolbar
// button they stand for, again only while it is shown. The grid's keys are read from
// the grid's own key events, so they count only while it has the focus and take
// precedence over the view's built-in Ctrl+C and Enter.
#include <QAbstractButton>
#include <QAction>
#include <QContextMenuEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QScreen>
#include <QShortcut>
#include <QTableView>
#include <algorithm>
#include <vector>

#include "app/flat_button.h"
#include "app/form_dialogs.h"
#include "app/main_form.h"
#include "form/key_map.h"
#include "form/window_place.h"

namespace krevona::app {

namespace {

using form::KeyCommand;
using form::NamedKey;

Qt::Key QtKey(const form::Key& key) {
  switch (key.named) {
    case NamedKey::kNone: return static_cast<Qt::Key>(Qt::Key_A + (key.letter - 'A'));
    case NamedKey::kF1: return Qt::Key_F1;
    case NamedKey::kF5: return Qt::Key_F5;
    case NamedKey::kF10: return Qt::Key_F10;
    case NamedKey::kEnter: return Qt::Key_Return;
    case NamedKey::kDelete: return Qt::Key_Delete;
    case NamedKey::kMenu: return Qt::Key_Menu;
  }
  return Qt::Key_unknown;
}

Qt::KeyboardModifiers QtModifiers(const form::Key& key) {
  Qt::KeyboardModifiers modifiers;
  if (key.modifiers & form::kCtrl) modifiers |= Qt::ControlModifier;
  if (key.modifiers & form::kShift) modifiers |= Qt::ShiftModifier;
  if (key.modifiers & form::kAlt) modifiers |= Qt::AltModifier;
  return modifiers;
}

bool Matches(const QKeyEvent* event, const form::Key& key) {
  // The keypad's Enter is Enter; which block of keys was used does not matter.
  const Qt::KeyboardModifiers modifiers = event->modifiers() & ~Qt::KeypadModifier;
  if (modifiers != QtModifiers(key)) return false;
  if (key.named == NamedKey::kEnter)
    return event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
  return event->key() == QtKey(key);
}

form::PlaceRect ToPlace(const QRect& r) { return {r.x(), r.y(), r.width(), r.height()}; }

// The caption as shown, without its mnemonic mark.
QString ShownCaption(const QString& text) {
  QString shown;
  shown.reserve(text.size());
  for (qsizetype i = 0; i < text.size(); ++i) {
    if (text[i] == QLatin1Char('&') && i + 1 < text.size()) ++i;
    shown += text[i];
  }
  return shown;
}

// Moves `window` and shrinks it where it must, so that it lies on the screen that
// holds `holder` (the window itself when null).
void FitWindow(QWidget* window, const QWidget* holder) {
  std::vector<form::PlaceRect> areas;
  const QList<QScreen*> screens = QGuiApplication::screens();
  for (const QScreen* screen : screens) areas.push_back(ToPlace(screen->availableGeometry()));
  const QRect frame = window->frameGeometry();
  const int holding = form::AreaHolding(ToPlace(holder ? holder->frameGeometry() : frame), areas);
  if (holding < 0) return;
  // The frame's own width and height beside the client area (none before the window
  // is first shown, or without a window manager).
  const QSize extra = frame.size() - window->size();
  const QSize least = window->minimumSize() + extra;
  const form::PlaceRect placed = form::FitInArea(ToPlace(frame), {least.width(), least.height()},
                                                 areas[static_cast<size_t>(holding)]);
  if (placed == ToPlace(frame)) return;
  window->resize(QSize(placed.width, placed.height) - extra);
  window->move(placed.left, placed.top);
}

}  // namespace

void MainForm::BindKeys() {
  const std::pair<KeyCommand, FlatButton*> buttons[] = {
      {KeyCommand::kSelectDir, select_dir_button_},
      {KeyCommand::kSave, save_button_},
      {KeyCommand::kCopyResults, copy_results_button_},
      {KeyCommand::kOptions, options_button_},
      {KeyCommand::kAbout, about_button_},
      {KeyCommand::kFind, find_button_},
      {KeyCommand::kStop, stop_button_},
  };
  for (const auto& [command, button] : buttons) {
    button->setToolTip(
        QString::fromStdString(form::ToolTip(command, ShownCaption(button->text()).toStdString())));
  }
  // The captions' underlined letters; the accessible names keep the plain captions.
  for (const form::Mnemonic& m : form::kMnemonics) {
    auto* control = findChild<QWidget*>(
        QString::fromUtf8(m.control.data(), static_cast<qsizetype>(m.control.size())));
    if (auto* button = qobject_cast<QAbstractButton*>(control)) {
      button->setText(
          QString::fromStdString(form::WithMnemonic(button->text().toStdString(), m.letter)));
    } else if (auto* label = qobject_cast<QLabel*>(control)) {
      label->setText(
          QString::fromStdString(form::WithMnemonic(label->text().toStdString(), m.letter)));
    }
  }
  // The toolbar buttons take no focus, so the keyboard reaches them through window-wide
  // keys; Enter and Escape stay with the focused field.
  for (const form::KeyBinding& binding : form::kKeyBindings) {
    if (binding.scope != form::KeyScope::kWindow) continue;
    FlatButton* button = nullptr;
    for (const auto& [command, b] : buttons) {
      if (command == binding.command) button = b;
    }
    if (!button) continue;
    auto* key = new QShortcut(QKeySequence(QtKey(binding.key) | QtModifiers(binding.key)), this);
    key->setContext(Qt::WindowShortcut);
    // Only the button on show answers: F5 during a run starts nothing, Shift+F5 between
    // runs stops nothing.
    connect(key, &QShortcut::activated, button, [button] {
      if (!button->isHidden()) button->click();
    });
  }
  grid_->installEventFilter(this);
}

bool MainForm::GridKey(const QKeyEvent* event) {
  for (const form::KeyBinding& binding : form::kKeyBindings) {
    if (binding.scope != form::KeyScope::kGrid || !Matches(event, binding.key)) continue;
    switch (binding.command) {
      // Each does what its menu item does.
      case KeyCommand::kOpenFile: open_file_action_->trigger(); break;
      case KeyCommand::kOpenFolder: open_folder_action_->trigger(); break;
      case KeyCommand::kCopySelected: copy_selected_action_->trigger(); break;
      case KeyCommand::kDeleteSelected: delete_selected_action_->trigger(); break;
      case KeyCommand::kSelectAll: grid_->selectAll(); break;
      case KeyCommand::kRowMenu: ShowRowMenu(); break;
      default: return false;
    }
    return true;
  }
  return false;
}

void MainForm::ShowRowMenu() {
  if (row_menu_->isVisible()) return;  // the platform's own menu key came first
  const form::RowRange rows = SelectedRows();
  const int row = rows.top != kNoRow ? rows.top : std::max(CurrentRow(), 0);
  int column = grid_->currentIndex().isValid() ? grid_->currentIndex().column() : 0;
  const QItemSelection selection = grid_->selectionModel()->selection();
  if (!selection.isEmpty()) {
    column = selection.first().left();
    for (const QItemSelectionRange& range : selection) column = std::min(column, range.left());
  }
  const QModelIndex cell = model_->index(row, column);
  grid_->scrollTo(cell);
  // Below the cell's left end, kept inside the visible part of the grid.
  const QRect area = grid_->viewport()->rect();
  const QRect rect = grid_->visualRect(cell);
  const QPoint at(std::clamp(rect.left(), area.left(), area.right()),
                  std::clamp(rect.bottom(), area.top(), area.bottom()));
  row_menu_->popup(grid_->viewport()->mapToGlobal(at));
  row_menu_->setActiveAction(open_file_action_);
}

void MainForm::FitOnScreen() { FitWindow(this, nullptr); }

void MainForm::ShowDialog(QWidget* dialog) {
  if (!dialog) return;
  // Fitted again once shown, when the frame the window system adds may be known.
  FitWindow(dialog, this);
  ShowNonModal(dialog);
  FitWindow(dialog, this);
}

}  // namespace krevona::app
