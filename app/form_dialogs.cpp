// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 Krevona File Finder developers
#include "app/form_dialogs.h"

#include <QFileDialog>

#include "form/save_choice.h"

namespace krevona::app {

namespace {

// Runs the folder and save dialogs and translates between Qt's filter strings and the form's
// filter indexes. FilterTexts keeps the order of form::kSaveFilters, so a string's position in the
// list is its filter index: ConfigureSaveDialog selects by index, and RunSaveDialog finds the
// index again from the chosen string. DesktopFormDialogs bundles both runners as callbacks.
QString FilterText(const form::SaveFilter& filter) {
  return QString::fromUtf8(filter.label.data(), static_cast<qsizetype>(filter.label.size())) +
         QStringLiteral(" (") +
         QString::fromUtf8(filter.pattern.data(), static_cast<qsizetype>(filter.pattern.size())) +
         QLatin1Char(')');
}

QStringList FilterTexts() {
  QStringList texts;
  for (const form::SaveFilter& filter : form::kSaveFilters) texts << FilterText(filter);
  return texts;
}

// The extension of a file type, without its dot, as the dialog's default suffix.
QString Suffix(int filter) {
  // An extension ".csv" gives "csv". The empty case is split off first because substr(1) on an
  // empty view throws.
  const std::string_view extension = form::FilterExtension(filter);
  return extension.empty() ? QString()
                           : QString::fromUtf8(extension.substr(1).data(),
                                               static_cast<qsizetype>(extension.size() - 1));
}

std::optional<QString> RunSelectDirectoryDialog(QWidget* parent) {
  QFileDialog dialog(parent);
  dialog.setObjectName(QStringLiteral("SelectDirectoryDialog1"));
  dialog.setFileMode(QFileDialog::Directory);
  dialog.setOption(QFileDialog::ShowDirsOnly);
  // A cancelled dialog and an accepted one without a selection give the same empty answer.
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
  return dialog.selectedFiles().constFirst();
}

std::optional<SaveDialogAnswer> RunSaveDialog(QWidget* parent) {
  QFileDialog dialog(parent);
  ConfigureSaveDialog(dialog);
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
  // indexOf compares whole strings, so this works only while the dialog's filters come from the
  // same FilterTexts; a string not in the list gives -1.
  return SaveDialogAnswer(dialog.selectedFiles().constFirst(),
                          static_cast<int>(FilterTexts().indexOf(dialog.selectedNameFilter())));
}

}  // namespace

FormDialogs DesktopFormDialogs() { return {RunSelectDirectoryDialog, RunSaveDialog}; }

void ConfigureSaveDialog(QFileDialog& dialog) {
  dialog.setObjectName(QStringLiteral("SaveDialog1"));
  dialog.setAcceptMode(QFileDialog::AcceptSave);
  dialog.setFileMode(QFileDialog::AnyFile);
  const QStringList filters = FilterTexts();
  dialog.setNameFilters(filters);
  dialog.selectNameFilter(filters.at(form::kDefaultSaveFilter));
  // A name typed without an extension gets the chosen type's, as the form would add it.
  dialog.setDefaultSuffix(Suffix(form::kDefaultSaveFilter));
  // The lambda keeps its own copy of filters, as the local list is gone when this function
  // returns. The dialog may be held by reference: it is sender and context, so the connection ends
  // with it.
  QObject::connect(&dialog, &QFileDialog::filterSelected, &dialog,
                   [&dialog, filters](const QString& filter) {
                     dialog.setDefaultSuffix(Suffix(static_cast<int>(filters.indexOf(filter))));
                   });
  dialog.setOption(QFileDialog::DontConfirmOverwrite);
}

void ShowNonModal(QWidget* window) {
  if (!window) return;
  window->show();
  // For a window already open behind others show changes nothing; raise and activateWindow bring
  // it forward.
  window->raise();
  window->activateWindow();
}

}  // namespace krevona::app
