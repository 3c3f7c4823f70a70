// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 Krevona File Finder developers
#include "platform/desktop/icon_theme.h"

#include <algorithm>

#include <QDir>
#include <QFileInfo>
#include <QIcon>
#include <QStandardPaths>
#include <QStringList>

namespace krevona {

namespace {

bool ThemeInstalled(const QString& theme) {
  const QStringList dirs = QIcon::themeSearchPaths();
  return std::any_of(dirs.begin(), dirs.end(), [&theme](const QString& dir) {
    return QFileInfo::exists(dir + QLatin1Char('/') + theme + QLatin1String("/index.theme"));
  });
}

}  // namespace

void SetUpIconTheme() {
  static bool done = false;
  if (done) return;
  done = true;
  // Qt's default search paths leave out the XDG data folders on some platforms
  // (offscreen, minimal); add them so the installed themes are found everywhere.
  QStringList paths = QIcon::themeSearchPaths();
  for (const QString& data :
       QStandardPaths::standardLocations(QStandardPaths::GenericDataLocation)) {
    const QString icons = QDir(data).filePath(QStringLiteral("icons"));
    if (!paths.contains(icons)) paths << icons;
  }
  QIcon::setThemeSearchPaths(paths);
  // With no theme at all (offscreen, minimal) Qt never consults the fallback theme;
  // hicolor is the base theme every desktop inherits from.
  if (QIcon::themeName().isEmpty()) QIcon::setThemeName(QStringLiteral("hicolor"));
  if (!QIcon::fallbackThemeName().isEmpty() &&
      QIcon::fallbackThemeName() != QLatin1String("hicolor"))
    return;
  for (const char* theme : {"Adwaita", "breeze", "oxygen", "Tango"}) {
    if (ThemeInstalled(QLatin1String(theme))) {
      QIcon::setFallbackThemeName(QLatin1String(theme));
      return;
    }
  }
}

}  // namespace krevona
