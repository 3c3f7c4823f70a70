// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 Krevona File Finder developers
#include "app/form_dialogs.h"

#include <QFileDialog>

namespace krevona::app {

namespace {

std::optional<QString> RunSelectDirectoryDialog(QWidget* parent) {
  QFileDialog dialog(parent);
  dialog.setObjectName(QStringLiteral("SelectDirectoryDialog1"));
  dialog.setFileMode(QFileDialog::Directory);
  dialog.setOption(QFileDialog::ShowDirsOnly);
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
  return dialog.selectedFiles().constFirst();
}

std::optional<QString> RunSaveDialog(QWidget* parent) {
  QFileDialog dialog(parent);
  ConfigureSaveDialog(dialog);
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
  return dialog.selectedFiles().constFirst();
}

}  // namespace

FormDialogs DesktopFormDialogs() { return {RunSelectDirectoryDialog, RunSaveDialog}; }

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

void ShowNonModal(QWidget* window) {
  if (!window) return;
  window->show();
  window->raise();
  window->activateWindow();
}

}  // namespace krevona::app
