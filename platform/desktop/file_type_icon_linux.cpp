// SPDX-License-Identifier: MIT
// File-type icons from the shared MIME database and the icon theme, by extension only.
//
// QFileIconProvider would stat the file and, outside a desktop session, gives one icon
// for everything; the MIME database answers from the name alone. Without a desktop
// session Qt's theme is hicolor, which has no file-type icons, so a theme that has them
// is set as the fallback once.
#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QIcon>
#include <QMimeDatabase>
#include <QMimeType>
#include <QStandardPaths>
#include <QStyle>

#include "platform/desktop/shell_services.h"

namespace krevona {

namespace {

bool ThemeInstalled(const QString& theme) {
  for (const QString& dir : QIcon::themeSearchPaths()) {
    if (QFileInfo::exists(dir + QLatin1Char('/') + theme + QLatin1String("/index.theme")))
      return true;
  }
  return false;
}

void EnsureFallbackTheme() {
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

QIcon GenericFileIcon() {
  if (QIcon::hasThemeIcon(QStringLiteral("text-x-generic")))
    return QIcon::fromTheme(QStringLiteral("text-x-generic"));
  // The style's bundled picture, available even with no icon theme installed.
  if (auto* app = qobject_cast<QApplication*>(QCoreApplication::instance()))
    return app->style()->standardIcon(QStyle::SP_FileIcon);
  QPixmap blank(16, 16);
  blank.fill(Qt::transparent);
  return QIcon(blank);
}

}  // namespace

QIcon FileTypeIcon(std::string_view key) {
  EnsureFallbackTheme();
  // Any stem will do: MatchExtension looks only at the name, never at the disk. A key
  // that is not UTF-8 cannot name a registered type, so lossy decoding is harmless.
  const QString name =
      QLatin1String("x") + QString::fromUtf8(key.data(), static_cast<qsizetype>(key.size()));
  const QMimeType mime = QMimeDatabase().mimeTypeForFile(name, QMimeDatabase::MatchExtension);
  for (const QString& icon_name : {mime.iconName(), mime.genericIconName()}) {
    if (!icon_name.isEmpty() && QIcon::hasThemeIcon(icon_name))
      return QIcon::fromTheme(icon_name);
  }
  return GenericFileIcon();
}

}  // namespace krevona
