// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 Krevona File Finder developers
#include "app/icons.h"

#include <QIcon>
#include <QMimeDatabase>

#include "app/pictures.h"
#include "platform/desktop/icon_theme.h"
#include "platform/desktop/shell_services.h"

namespace krevona::app {

namespace {
// Turns a file name into a small pixmap. The lower-cased extension is the key, a provider looks
// that key up, and the cache stores the answer, with the bundled picture in place of a null one.
// The default provider asks the desktop shell; the other goes through the MIME database and the
// icon theme.
constexpr int kSmallIcon = 16;
}

std::string IconKey(std::string_view name) {
  // The last dot decides, so "a.tar.GZ" gives ".gz".
  const std::size_t dot = name.rfind('.');
  if (dot == std::string_view::npos || dot == 0) return {};
  std::string key(name.substr(dot));
  for (char& c : key) {
    // Bytes outside A-Z stay as they are, so UTF-8 sequences survive and the locale has no effect.
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c + ('a' - 'A'));
  }
  return key;
}

ThemeIconProvider::ThemeIconProvider() { SetUpIconTheme(); }

QPixmap ThemeIconProvider::FileTypeIcon(const std::string& key) {
  static const QMimeDatabase db;
  // A made-up name with the key as extension: the lookup goes by name only.
  const QMimeType type = db.mimeTypeForFile(QStringLiteral("x") + QString::fromUtf8(key),
                                            QMimeDatabase::MatchExtension);
  // The specific icon wins over the generic one; a name that renders to a null pixmap also falls
  // through.
  for (const QString& name : {type.iconName(), type.genericIconName()}) {
    if (name.isEmpty() || !QIcon::hasThemeIcon(name)) continue;
    const QIcon icon = QIcon::fromTheme(name);
    QPixmap pixmap = icon.pixmap(kSmallIcon, kSmallIcon);
    if (!pixmap.isNull()) return pixmap;
  }
  return {};
}

namespace {

// The desktop shell's icon for the key (platform/desktop).
class ShellIconProvider final : public IconProvider {
 public:
  QPixmap FileTypeIcon(const std::string& key) override {
    // Unqualified, the name would find this member instead of the namespace's function.
    return krevona::FileTypeIcon(key).pixmap(kSmallIcon, kSmallIcon);
  }
};

}  // namespace

std::unique_ptr<IconProvider> DefaultIconProvider() {
  return std::make_unique<ShellIconProvider>();
}

QPixmap FallbackFileIcon() { return Picture(QStringLiteral("generic-file"), kSmallIcon); }

const QPixmap& IconCache::LookupIcon(const std::string& key) {
  auto found = icons_.find(key);
  if (found != icons_.end()) return found->second;
  QPixmap icon = provider_->FileTypeIcon(key);
  if (icon.isNull()) icon = FallbackFileIcon();
  // Map nodes do not move on rehash, so the returned reference holds until FreeIcons or the
  // cache's end.
  return icons_.emplace(key, std::move(icon)).first->second;
}

}  // namespace krevona::app
