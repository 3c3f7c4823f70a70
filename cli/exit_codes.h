// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 Krevona File Finder developers
// Exit status of krevona-find, as grep and find users expect them.
#pragma once

namespace krevona::cli {

enum ExitCode : int {
  kFound = 0,          // at least one file found
  kNothingFound = 1,   // the run ended normally and found nothing
  kError = 2,          // a bad option or an error that ended the run
  kInterrupted = 130,  // Ctrl-C: the run was stopped
};

}  // namespace krevona::cli
