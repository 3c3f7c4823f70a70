// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 Krevona File Finder developers
// File-type icons for the Name column: where they come from and the per-window cache.
//
// The key of a file name is its extension, lower-cased in ASCII only. The cache asks its
// provider once per key for the life of the window; a key the provider has no icon for
// is cached with the bundled generic file picture.
#pragma once

#include <QPixmap>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

namespace krevona::app {

// ".pdf" for "Report.PDF", "" for "README" and ".profile", "." for "a.".
std::string IconKey(std::string_view name);

// Where icons come from: one lookup per key, never touching the disk for the file.
class IconProvider {
 public:
  virtual ~IconProvider() = default;
  // The small icon for files with this key, or a null pixmap when there is none.
  virtual QPixmap FileTypeIcon(const std::string& key) = 0;
};

// The desktop's icon theme by MIME type of the extension, then its generic icon.
// Works without a desktop session: the theme is set up as at start (icon_theme.h).
class ThemeIconProvider final : public IconProvider {
 public:
  ThemeIconProvider();
  QPixmap FileTypeIcon(const std::string& key) override;
};

std::unique_ptr<IconProvider> DefaultIconProvider();

// The generic file picture drawn for keys the provider gives nothing for.
QPixmap FallbackFileIcon();

// Icons of the window: one entry per key, kept until Free.
class IconCache {
 public:
  explicit IconCache(std::unique_ptr<IconProvider> provider) : provider_(std::move(provider)) {}

  // The icon for the key; asks the provider on the first request for that key only.
  const QPixmap& LookupIcon(const std::string& key);
  // Drops every icon (the window is closing).
  void FreeIcons() { icons_.clear(); }
  std::size_t size() const { return icons_.size(); }
  IconProvider& provider() { return *provider_; }

 private:
  std::unique_ptr<IconProvider> provider_;
  std::unordered_map<std::string, QPixmap> icons_;
};

}  // namespace krevona::app
