// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 Krevona File Finder developers
// ConfigDialog: the Options window. Its one action, "Add", registers the folder
// context-menu entry that starts the program on a folder.
#pragma once

#include <QWidget>
#include <functional>

class QLabel;
class QPushButton;

namespace krevona::app {

class ConfigDialog : public QWidget {
 public:
  explicit ConfigDialog(QWidget* parent = nullptr);

  QLabel* caption_label_;
  QLabel* note_label_;
  QPushButton* add_button_;

  // What "Add" does; the desktop services plug the registration in here. An error it
  // raises goes to the general error box.
  std::function<void()> register_folder_verb;

  void OnAdd() const;
};

// The registration itself: the folder entry of every file manager, running this
// program. A failure raises the error "Failed to set data for value """.
void AddFolderVerb();

}  // namespace krevona::app
