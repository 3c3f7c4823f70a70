// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 Krevona File Finder developers
#include "app/application.h"

#include "app/error_box.h"
#include "app/pictures.h"
#include "base/version.h"
#include "platform/desktop/icon_theme.h"

namespace krevona::app {

KrevonaApplication::KrevonaApplication(int& argc, char** argv) : QApplication(argc, argv) {
  setApplicationName(QStringLiteral("krevona-file-finder"));
  const std::string_view version = ProgramVersion();
  setApplicationVersion(QString::fromUtf8(version.data(), static_cast<qsizetype>(version.size())));
  setDesktopFileName(QStringLiteral("krevona-file-finder"));
  setWindowIcon(ApplicationIcon());
  // Before any window exists: the message boxes take their icons from the theme too,
  // and must not change look once the first file icon is drawn.
  SetUpIconTheme();
}

bool KrevonaApplication::notify(QObject* receiver, QEvent* event) {
  bool result = false;
  RunHandler([&] { result = QApplication::notify(receiver, event); });
  return result;
}

}  // namespace krevona::app
