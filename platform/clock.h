// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 Krevona File Finder developers
// A 32-bit millisecond tick, as a replaceable service so tests can make it wrap.
#pragma once

#include <cstdint>

namespace krevona {

class TickClock {
 public:
  virtual ~TickClock() = default;
  // Milliseconds since an arbitrary start, truncated to 32 bits.
  virtual uint32_t Tick32() const = 0;
};

// The system's monotonic clock (boot time on Linux).
const TickClock& SystemTickClock();

}  // namespace krevona
