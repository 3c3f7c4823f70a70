// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 Krevona File Finder developers
#include <cstdlib>  // defines __GLIBC__ on glibc

#ifdef __GLIBC__
#include <malloc.h>
#endif

#include "platform/memory_use.h"

namespace krevona {

void ReturnLargeBlocksOnFree() {
#ifdef __GLIBC__
  // A fixed threshold also stops glibc from raising it each time a mapped block is freed.
  mallopt(M_MMAP_THRESHOLD, 256 << 10);
#endif
}

void ReturnFreedMemory() {
#ifdef __GLIBC__
  malloc_trim(0);
#endif
}

}  // namespace krevona
