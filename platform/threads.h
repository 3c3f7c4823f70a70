// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 Krevona File Finder developers
// Threads under a limit on address space (ulimit -v).
#pragma once

namespace krevona {

// glibc reserves 64 MB of address space for the heap of each thread that allocates, and
// gives each thread a stack as large as the stack limit (8 MB); a limit on address space
// counts all of it, used or not, so eight workers outgrow a limit in which the one-thread
// walk fits. Under such a limit this makes the threads started after it share the main
// heap and take stacks of 512 KiB (the search's workers recurse nowhere). Without a
// limit, and on Windows, it changes nothing. Call it before the first thread starts.
void FitThreadsToAddressLimit();

}  // namespace krevona
