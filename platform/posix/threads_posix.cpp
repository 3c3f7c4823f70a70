// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 Krevona File Finder developers
#include <pthread.h>
#include <sys/resource.h>

#include <cstddef>

#ifdef __GLIBC__
#include <malloc.h>
#endif

#include "platform/threads.h"

namespace krevona {

void FitThreadsToAddressLimit() {
#ifdef __GLIBC__
  rlimit limit{};
  if (getrlimit(RLIMIT_AS, &limit) != 0 || limit.rlim_cur == RLIM_INFINITY) return;
  // Each further arena reserves address space of its own, which counts against the limit even
  // while untouched.
  mallopt(M_ARENA_MAX, 1);
  constexpr std::size_t kStack = std::size_t{512} << 10;
  pthread_attr_t attributes;
  if (pthread_getattr_default_np(&attributes) != 0) return;
  if (pthread_attr_setstacksize(&attributes, kStack) == 0) {
    // Reaches only threads created later with default attributes, so the call belongs before they
    // start; each then reserves 512 KiB of stack.
    pthread_setattr_default_np(&attributes);
  }
  pthread_attr_destroy(&attributes);
#endif
}

}  // namespace krevona
