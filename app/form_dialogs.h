// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 Krevona File Finder developers
// The modal dialogs the main window runs ("Select dir" and "Save results"), and how it
// shows its non-modal windows.
#pragma once

#include <QString>
#include <functional>
#include <optional>
#include <utility>

#include "form/main_view.h"

class QFileDialog;
class QWidget;

namespace krevona::app {

// What the save dialog returned: the name, and the file type chosen in it (an index
// into form::kSaveFilters). A name alone converts to an answer with no chosen type.
struct SaveDialogAnswer {
  SaveDialogAnswer(QString name, int type = form::SaveAnswer::kNoFilter)  // NOLINT: implicit
      : path(std::move(name)), filter(type) {}
  QString path;
  int filter;
};

// The modal dialogs the window runs; tests answer them without a dialog.
struct FormDialogs {
  // The folder-selection dialog: a folder, or nothing when cancelled.
  std::function<std::optional<QString>(QWidget* parent)> select_directory;
  // The save dialog: a full path and the chosen type, or nothing when cancelled.
  std::function<std::optional<SaveDialogAnswer>(QWidget* parent)> save_file_name;
};

// The desktop's own dialogs.
FormDialogs DesktopFormDialogs();

// SaveDialog1: the file types of form::kSaveFilters (CSV first and selected), default
// extension ".csv", which follows the type the user chooses, no question before
// replacing a file.
void ConfigureSaveDialog(QFileDialog& dialog);

// Shows a window without making it modal; brings it to the front when it is shown.
void ShowNonModal(QWidget* window);

}  // namespace krevona::app
