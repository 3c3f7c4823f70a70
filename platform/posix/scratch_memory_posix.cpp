// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 Krevona File Finder developers
#include <sys/mman.h>

#include <new>

#include "platform/scratch_memory.h"

namespace krevona {

namespace {

// Below this the heap serves: its pages are often present already.
constexpr std::size_t kMapFrom = std::size_t{4} << 20;
// A large block is mapped in whole huge pages (2 MiB on x86-64).
constexpr std::size_t kHugePage = std::size_t{2} << 20;

bool Mapped(std::size_t bytes) { return bytes >= kMapFrom; }

}  // namespace

ScratchMemory::ScratchMemory(std::size_t bytes)
    : size_(Mapped(bytes) ? (bytes + kHugePage - 1) / kHugePage * kHugePage
            : bytes == 0  ? 1
                          : bytes) {
  if (!Mapped(size_)) {
    data_ = ::operator new(size_);
    return;
  }
  void* p = mmap(nullptr, size_, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (p == MAP_FAILED) throw std::bad_alloc();
  data_ = p;
  // Huge pages where the system has them to give, then all pages at once: far fewer
  // faults than one per 4 KiB page touched. Either call may be refused (an older
  // kernel, huge pages turned off); the pages then come when first touched.
#ifdef MADV_HUGEPAGE
  madvise(p, size_, MADV_HUGEPAGE);
#endif
#ifdef MADV_POPULATE_WRITE
  madvise(p, size_, MADV_POPULATE_WRITE);
#endif
}

ScratchMemory::~ScratchMemory() {
  if (Mapped(size_)) munmap(data_, size_);
  else ::operator delete(data_);
}

}  // namespace krevona
