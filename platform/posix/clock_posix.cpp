// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 Krevona File Finder developers
#include <ctime>

#include "platform/clock.h"

namespace krevona {

namespace {
class BootClock final : public TickClock {
 public:
  uint32_t Tick32() const override {
    timespec ts{};
    // Unlike CLOCK_MONOTONIC on Linux, this clock also counts time spent suspended.
    clock_gettime(CLOCK_BOOTTIME, &ts);
    const uint64_t ms = static_cast<uint64_t>(ts.tv_sec) * 1000 + ts.tv_nsec / 1000000;
    // Keeps the low 32 bits, so the count wraps to 0 every 4294967296 ms, about 49.7 days.
    return static_cast<uint32_t>(ms);
  }
};
}  // namespace

const TickClock& SystemTickClock() {
  static const BootClock clock;
  return clock;
}

}  // namespace krevona
