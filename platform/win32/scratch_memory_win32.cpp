// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 Krevona File Finder developers
#include <new>

#include "platform/scratch_memory.h"

namespace krevona {

// The heap serves every size: large pages on Windows need a privilege that users seldom
// hold.
ScratchMemory::ScratchMemory(std::size_t bytes)
    : data_(::operator new(bytes == 0 ? 1 : bytes)), size_(bytes == 0 ? 1 : bytes) {}

ScratchMemory::~ScratchMemory() { ::operator delete(data_); }

}  // namespace krevona
