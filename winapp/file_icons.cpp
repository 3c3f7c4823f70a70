// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 Krevona File Finder developers
#include "winapp/file_icons.h"

namespace krevona::winapp {

// "Notes.old.TXT" gives ".txt", ".profile" gives an empty key, and "name." gives "." alone.
std::string IconKey(std::string_view name) {
  const std::size_t dot = name.rfind('.');
  if (dot == std::string_view::npos || dot == 0) return {};
  std::string key(name.substr(dot));
  for (char& c : key) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c + ('a' - 'A'));
  }
  return key;
}

int IconIndexCache::Index(std::string_view name) {
  std::string key = IconKey(name);
  const auto found = indexes_.find(key);
  if (found != indexes_.end()) return found->second;
  // The lookup must run before the key is moved into the map. An answer of -1 is stored too, so
  // that type is not asked for again.
  const int index = lookup_(key);
  indexes_.emplace(std::move(key), index);
  return index;
}

}  // namespace krevona::winapp
