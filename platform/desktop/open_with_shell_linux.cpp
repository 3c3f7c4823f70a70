// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 Krevona File Finder developers
// Opening a file with its associated application: Qt hands the URL to xdg-open (or to
// the desktop portal inside a sandbox), which picks the application the user chose.
#include <QDesktopServices>

#include "platform/desktop/file_uri.h"
#include "platform/desktop/shell_services.h"

namespace krevona {

void OpenWithShell(const std::string& path) {
  // Built from the bytes, so a name that is not UTF-8 still reaches the launcher intact.
  QDesktopServices::openUrl(FileUrl(path));
}

}  // namespace krevona
