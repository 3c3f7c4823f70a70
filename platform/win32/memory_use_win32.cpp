// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 Krevona File Finder developers
#include "platform/memory_use.h"

namespace krevona {

// The Windows heap maps large blocks on its own and decommits large free ranges itself.
void ReturnLargeBlocksOnFree() {}
void ReturnFreedMemory() {}

}  // namespace krevona
