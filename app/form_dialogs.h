// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 Krevona File Finder developers
// The modal dialogs the main window runs ("Select dir" and "Save results"), and how it
// shows its non-modal windows.
#pragma once

#include <QString>
#include <functional>
#include <optional>

class QFileDialog;
class QWidget;

namespace krevona::app {

// The modal dialogs the window runs; tests answer them without a dialog.
struct FormDialogs {
  // The folder-selection dialog: a folder, or nothing when cancelled.
  std::function<std::optional<QString>(QWidget* parent)> select_directory;
  // The save dialog: a full path, or nothing when cancelled.
  std::function<std::optional<QString>(QWidget* parent)> save_file_name;
};

// The desktop's own dialogs.
FormDialogs DesktopFormDialogs();

// SaveDialog1: the six file types (CSV first and selected), default extension ".csv",
// no question before replacing a file.
void ConfigureSaveDialog(QFileDialog& dialog);

// Shows a window without making it modal; brings it to the front when it is shown.
void ShowNonModal(QWidget* window);

}  // namespace krevona::app
