// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 Krevona File Finder developers
// Running out of memory on purpose: the test program replaces operator new (and delete)
// so that a test can make the Nth allocation, or every one from the Nth on, throw
// std::bad_alloc, on whichever thread it comes. Outside such a test it is malloc and free.
#pragma once

namespace krevona::testing {

class FailingAllocations {
 public:
  // Allocation `nth` (from 0) from now on fails, and with `lasting` every later one too;
  // nth < 0 fails none and only counts.
  FailingAllocations(long nth, bool lasting);
  // Ends the failures.
  ~FailingAllocations();
  FailingAllocations(const FailingAllocations&) = delete;
  FailingAllocations& operator=(const FailingAllocations&) = delete;

  // The allocations asked for since the last one began, failed ones included.
  static long count();
};

}  // namespace krevona::testing
