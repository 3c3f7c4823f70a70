// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 Krevona File Finder developers
#include "form/field_criteria.h"

namespace krevona::form {

void FieldCriteria::Load() {
  for (Field field : {Field::kName, Field::kMinSize, Field::kMaxSize, Field::kExclude})
    Reload(field);
}

void FieldCriteria::Reload(Field field) {
  switch (field) {
    case Field::kName: name_ = view_.FieldText(field); break;
    case Field::kMinSize: min_size_ = view_.FieldText(field); break;
    case Field::kMaxSize: max_size_ = view_.FieldText(field); break;
    case Field::kExclude: exclude_ = view_.FieldText(field); break;
    case Field::kContent:
    case Field::kPath: break;  // read once when a run starts
  }
}

}  // namespace krevona::form
