// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 Krevona File Finder developers
// The folder context-menu entry "Krevona File Finder": picking it on a folder in the
// file manager starts this program with that folder as its first argument. Writing it
// again replaces the earlier entry, so after the program moved the entry follows.
#pragma once

#include <string>
#include <string_view>

#include "platform/desktop/shell_services.h"

namespace krevona {

// The entry's label and the name it is stored under.
inline constexpr std::string_view kFolderVerbLabel = "Krevona File Finder";
inline constexpr std::string_view kFolderVerbKey = "KrevonaFileFinder";

// Writes the entry for every supported file manager of the current user, each one
// running `program`, then calls NotifyAssocChanged. On failure the other file managers
// still get theirs, nothing is notified, and the status names the first place that
// could not be written and why.
Status RegisterFolderVerb(const std::string& program);

// The full path of the running program, as the system reports it.
std::string OwnProgramPath();

}  // namespace krevona
