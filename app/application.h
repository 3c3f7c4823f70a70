// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 Krevona File Finder developers
// The application object: an error that escapes any event handler ends that handler
// and is shown in the general error box, once for all handlers.
#pragma once

#include <QApplication>

namespace krevona::app {

class KrevonaApplication final : public QApplication {
 public:
  KrevonaApplication(int& argc, char** argv);
  bool notify(QObject* receiver, QEvent* event) override;
};

}  // namespace krevona::app
