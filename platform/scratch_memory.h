// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 Krevona File Finder developers
// Memory for a large temporary array, such as the items of a sort.
#pragma once

#include <cstddef>

namespace krevona {

// A block of at least `bytes` bytes, aligned for any type, its contents undefined; freed
// with the object. On Linux a large block is mapped from the system in huge pages where
// it can, all made present in one call: a fresh 4 KiB page otherwise costs a fault when
// first touched, which on a virtual machine can cost more than the work done on the
// page (a million-row sort touches some 70 MB). A small block comes from the heap.
// Throws std::bad_alloc when there is no memory.
class ScratchMemory {
 public:
  explicit ScratchMemory(std::size_t bytes);
  ~ScratchMemory();
  ScratchMemory(const ScratchMemory&) = delete;
  ScratchMemory& operator=(const ScratchMemory&) = delete;

  void* data() const { return data_; }
  // The block's size: `bytes` rounded up as the block was made.
  std::size_t size() const { return size_; }

 private:
  void* data_ = nullptr;
  std::size_t size_ = 0;
};

}  // namespace krevona
