// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 Krevona File Finder developers
#include "tests/failing_allocator.h"

#include <atomic>
#include <climits>
#include <cstdlib>
#include <new>

namespace {

std::atomic<bool> g_on{false};
std::atomic<long> g_count{0};
std::atomic<long> g_nth{LONG_MAX};
std::atomic<bool> g_lasting{false};

}  // namespace

namespace krevona::testing {

FailingAllocations::FailingAllocations(long nth, bool lasting) {
  g_count.store(0);
  g_nth.store(nth < 0 ? LONG_MAX : nth);
  g_lasting.store(lasting);
  g_on.store(true);
}

FailingAllocations::~FailingAllocations() { g_on.store(false); }

long FailingAllocations::count() { return g_count.load(); }

}  // namespace krevona::testing

// The replacements: the array, nothrow and sized forms of the library call these.
void* operator new(std::size_t size) {
  if (g_on.load(std::memory_order_relaxed)) {
    const long k = g_count.fetch_add(1);
    const long nth = g_nth.load();
    if (k == nth || (k > nth && g_lasting.load())) throw std::bad_alloc();
  }
  if (void* p = std::malloc(size > 0 ? size : 1)) return p;
  throw std::bad_alloc();
}

void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t /*size*/) noexcept { std::free(p); }
