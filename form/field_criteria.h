// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 Krevona File Finder developers
// The name, size and exclusion fields as the walk reads them, for every file.
//
// The walk asks for the texts once per file, far too often to fetch them from the
// window each time; the texts are kept here instead, loaded when a run starts and
// reloaded whenever the window reports an edit of one of them (the edit may come in
// the middle of a run, from a handler the pump runs), so later files see the new text.
#pragma once

#include <string>
#include <string_view>

#include "form/main_view.h"
#include "search/file_filter.h"

namespace krevona::form {

class FieldCriteria final : public SearchCriteria {
 public:
  explicit FieldCriteria(const MainView& view) : view_(view) {}

  // Reads all four fields.
  void Load();
  // Reads `field` again if it is one of the four.
  void Reload(Field field);

  std::string_view NameText() override { return name_; }
  std::string_view MinSizeText() override { return min_size_; }
  std::string_view MaxSizeText() override { return max_size_; }
  std::string_view ExcludeText() override { return exclude_; }

 private:
  const MainView& view_;
  std::string name_, min_size_, max_size_, exclude_;
};

}  // namespace krevona::form
