// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 Krevona File Finder developers
#include "app/dialog_window.h"

#include "app/pictures.h"

namespace krevona::app {

// Gives a window its names, icon, position and fixed size; it runs before the child widgets are
// made, because the About layout reads the width set here.
void SetUpDialogWindow(QWidget* window, const QString& object_name, const QString& title,
                       QPoint place, QSize client_size) {
  window->setObjectName(object_name);
  window->setWindowTitle(title);
  window->setAccessibleName(title);
  window->setWindowIcon(ApplicationIcon());
  window->move(place);
  window->setFixedSize(client_size);
}

}  // namespace krevona::app
