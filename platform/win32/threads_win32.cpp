// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 Krevona File Finder developers
// Windows reserves a thread's stack from the program's own figure and has no per-thread
// heap reservation nor a limit like ulimit -v: nothing to fit.
#include "platform/threads.h"

namespace krevona {

void FitThreadsToAddressLimit() {}

}  // namespace krevona
