// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 Krevona File Finder developers
// The icons of the Name column: the index of each file type's icon in the system image
// lists, asked of the shell once per lower-cased extension for the life of the window.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>

namespace krevona::winapp {

// The key of a file name: its extension from the last dot on, with A-Z lower-cased;
// empty when the name has no dot or its only dot is the first character.
std::string IconKey(std::string_view name);

class IconIndexCache {
 public:
  // lookup: the shell's icon index for a key (-1 for none).
  using Lookup = std::function<int(std::string_view key)>;
  explicit IconIndexCache(Lookup lookup) : lookup_(std::move(lookup)) {}

  // The icon index for the file name; the shell is asked on the first use of its key.
  int Index(std::string_view name);
  std::size_t size() const { return indexes_.size(); }

 private:
  Lookup lookup_;
  std::unordered_map<std::string, int> indexes_;
};

}  // namespace krevona::winapp
