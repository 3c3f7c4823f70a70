// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 Krevona File Finder developers
// Files as mime data in the forms Linux file managers take from the clipboard and from
// a drop (copy_files_to_clipboard_linux.cpp lists them).
#pragma once

#include <string>
#include <vector>

#include "base/status.h"

class QMimeData;

namespace krevona {

// Sets the formats of folder/names[i] on `mime`. Every file must exist; otherwise the
// status carries the system's reason and `mime` may hold some formats already.
Status FilesMimeData(const std::string& folder, const std::vector<std::string>& names,
                     QMimeData& mime);

}  // namespace krevona
