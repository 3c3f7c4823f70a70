// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 Krevona File Finder developers
// Telling the desktop that menu entries changed: the desktop-file cache of the user's
// applications folder and KDE's service cache are rebuilt by their own tools. They run
// detached, since a cache rebuild can take seconds; a missing tool means that desktop
// is not installed and has nothing to refresh.
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QString>
#include <QStringList>

#include "platform/desktop/shell_services.h"

namespace krevona {

namespace {

void RunIfPresent(const QString& tool, const QStringList& args) {
  const QString exe = QStandardPaths::findExecutable(tool);
  if (!exe.isEmpty()) QProcess::startDetached(exe, args);
}

}  // namespace

void NotifyAssocChanged() {
  const QString applications =
      QStandardPaths::writableLocation(QStandardPaths::ApplicationsLocation);
  if (QFileInfo(applications).isDir())
    RunIfPresent(QStringLiteral("update-desktop-database"), {QStringLiteral("-q"), applications});
  RunIfPresent(QStringLiteral("kbuildsycoca6"), {});
  RunIfPresent(QStringLiteral("kbuildsycoca5"), {});
}

}  // namespace krevona
