// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 Krevona File Finder developers
// The Options window's one action: "Add" (`Button1Click`) registers the folder
// context-menu entry that starts the program on a folder.
#pragma once

#include <string>
#include <string_view>

#include "base/status.h"
#include "form/desktop_services.h"

namespace krevona::form {

// What the window reports when the entry could not be written.
inline constexpr std::string_view kFolderVerbWriteError = "Failed to set data for value \"\"";

// Registers the entry. On failure the user is told kFolderVerbWriteError, whatever went
// wrong; `detail`, when given, receives the desktop's own message (where and why), for
// the log.
Status AddFolderVerb(DesktopServices& desktop, std::string* detail = nullptr);

}  // namespace krevona::form
