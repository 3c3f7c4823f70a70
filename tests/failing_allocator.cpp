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

// ThreadSanitizer's runtime defines every form of operator new and delete in an object
// that is always linked whole, so none can be replaced there: under it the allocations
// are neither counted nor failed, and its run leaves the out-of-memory tests out.
#if defined(__has_feature)
#if __has_feature(thread_sanitizer)
#define KREVONA_NO_REPLACED_NEW 1
#endif
#endif
#if defined(__SANITIZE_THREAD__)
#define KREVONA_NO_REPLACED_NEW 1
#endif

#ifndef KREVONA_NO_REPLACED_NEW
// The replacements. The C++ library's own array and nothrow forms call these, but a
// sanitizer's runtime brings forms of its own that would take memory from its heap and
// give it back through ours (a mismatch it reports): every form is replaced here.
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
void* operator new[](std::size_t size) { return operator new(size); }
void* operator new(std::size_t size, const std::nothrow_t& /*tag*/) noexcept {
  try {
    return operator new(size);
  } catch (const std::bad_alloc&) {
    return nullptr;
  }
}
void* operator new[](std::size_t size, const std::nothrow_t& tag) noexcept {
  return operator new(size, tag);
}
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t /*size*/) noexcept { std::free(p); }
void operator delete(void* p, const std::nothrow_t& /*tag*/) noexcept { std::free(p); }
void operator delete[](void* p, const std::nothrow_t& /*tag*/) noexcept { std::free(p); }
#endif  // KREVONA_NO_REPLACED_NEW
