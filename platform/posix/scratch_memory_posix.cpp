// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 Krevona File Finder developers
#include <sys/mman.h>

#include <new>

#include "platform/scratch_memory.h"

namespace krevona {

namespace {
// Below this the heap serves: its pages are often present already.
constexpr std::size_t kMapFrom = std::size_t{4} << 20;

#ifdef MAP_POPULATE
bool Mapped(std::size_t bytes) { return bytes >= kMapFrom; }
#else
bool Mapped(std::size_t /*bytes*/) { return false; }
#endif
}  // namespace

ScratchMemory::ScratchMemory(std::size_t bytes) : size_(bytes == 0 ? 1 : bytes) {
#ifdef MAP_POPULATE
  if (Mapped(size_)) {
    void* p = mmap(nullptr, size_, PROT_READ | PROT_WRITE,
                   MAP_PRIVATE | MAP_ANONYMOUS | MAP_POPULATE, -1, 0);
    if (p == MAP_FAILED) throw std::bad_alloc();
    data_ = p;
    return;
  }
#endif
  data_ = ::operator new(size_);
}

ScratchMemory::~ScratchMemory() {
  if (Mapped(size_)) munmap(data_, size_);
  else ::operator delete(data_, size_);
}

}  // namespace krevona
