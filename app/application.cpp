// SPDX-License-Identifier: MIT
#include "app/application.h"

#include "app/error_box.h"
#include "app/pictures.h"

namespace krevona::app {

KrevonaApplication::KrevonaApplication(int& argc, char** argv) : QApplication(argc, argv) {
  setApplicationName(QStringLiteral("krevona-file-finder"));
  setApplicationVersion(QStringLiteral(KREVONA_VERSION));
  setDesktopFileName(QStringLiteral("krevona-file-finder"));
  setWindowIcon(ApplicationIcon());
}

bool KrevonaApplication::notify(QObject* receiver, QEvent* event) {
  bool result = false;
  RunHandler([&] { result = QApplication::notify(receiver, event); });
  return result;
}

}  // namespace krevona::app
