// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 Krevona File Finder developers
#include <new>

#include "platform/scratch_memory.h"

namespace krevona {

// Windows has no call that makes all pages of a new block present at once (before
// Windows 8); the heap serves every size.
ScratchMemory::ScratchMemory(std::size_t bytes)
    : data_(::operator new(bytes == 0 ? 1 : bytes)), size_(bytes == 0 ? 1 : bytes) {}

ScratchMemory::~ScratchMemory() { ::operator delete(data_, size_); }

}  // namespace krevona
