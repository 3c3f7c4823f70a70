// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 Krevona File Finder developers
#include "form/save_choice.h"

#include "export/exporters.h"

namespace krevona::form {

std::string_view FilterExtension(int filter) {
  // Also catches kNoFilter (-1), which the cast below would turn into a huge index.
  if (filter < 0 || filter >= static_cast<int>(kSaveFilters.size())) return {};
  std::string_view pattern = kSaveFilters[static_cast<std::size_t>(filter)].pattern;
  pattern.remove_prefix(1);  // the "*"
  return pattern;
}

std::string SavePath(const SaveAnswer& answer) {
  std::string path = answer.path;
  // With kNoFilter the added extension is empty, so a bare name stays as typed.
  if (ExportExtension(path).empty()) path += FilterExtension(answer.filter);
  return path;
}

}  // namespace krevona::form
