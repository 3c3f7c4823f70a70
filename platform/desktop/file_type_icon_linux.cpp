// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 Krevona File Finder developers
// File-type icons from the shared MIME database and the icon theme, by extension only.
//
// QFileIconProvider would stat the file and, outside a desktop session, gives one icon
// for everything; the MIME database answers from the name alone. Without a desktop
// session Qt's theme is hicolor, which has no file-type icons; SetUpIconTheme sets a
// theme that has them as the fallback (at start, and here for callers that did not).
#include <QApplication>
#include <QIcon>
#include <QMimeDatabase>
#include <QMimeType>
#include <QStyle>

#include "platform/desktop/icon_theme.h"
#include "platform/desktop/shell_services.h"

namespace krevona {

namespace {

QIcon GenericFileIcon() {
  if (QIcon::hasThemeIcon(QStringLiteral("text-x-generic")))
    return QIcon::fromTheme(QStringLiteral("text-x-generic"));
  // The style's bundled picture, available even with no icon theme installed.
  if (qobject_cast<QApplication*>(QCoreApplication::instance()) != nullptr)
    return QApplication::style()->standardIcon(QStyle::SP_FileIcon);
  QPixmap blank(16, 16);
  blank.fill(Qt::transparent);
  return {blank};
}

}  // namespace

QIcon FileTypeIcon(std::string_view key) {
  SetUpIconTheme();
  // Any stem will do: MatchExtension looks only at the name, never at the disk. A key
  // that is not UTF-8 cannot name a registered type, so lossy decoding is harmless.
  const QString name =
      QLatin1String("x") + QString::fromUtf8(key.data(), static_cast<qsizetype>(key.size()));
  const QMimeType mime = QMimeDatabase().mimeTypeForFile(name, QMimeDatabase::MatchExtension);
  for (const QString& icon_name : {mime.iconName(), mime.genericIconName()}) {
    if (!icon_name.isEmpty() && QIcon::hasThemeIcon(icon_name)) return QIcon::fromTheme(icon_name);
  }
  return GenericFileIcon();
}

}  // namespace krevona
