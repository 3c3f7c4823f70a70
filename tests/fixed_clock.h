// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 Krevona File Finder developers
// A clock that always reads the same tick, for runs whose timing no test looks at.
#pragma once

#include <cstdint>

#include "platform/clock.h"

namespace krevona::testing {

class FixedClock final : public TickClock {
 public:
  explicit FixedClock(uint32_t tick = 0) : tick_(tick) {}
  uint32_t Tick32() const override { return tick_; }

 private:
  uint32_t tick_;
};

}  // namespace krevona::testing
