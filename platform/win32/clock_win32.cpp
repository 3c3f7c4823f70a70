// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 Krevona File Finder developers
#include <windows.h>

#include "platform/clock.h"

namespace krevona {

namespace {
// GetTickCount64 counts from system start and does not wrap; the run control takes
// the low 32 bits and does its own wrap arithmetic, as with the 32-bit tick.
class SystemTick final : public TickClock {
 public:
  uint32_t Tick32() const override { return static_cast<uint32_t>(GetTickCount64()); }
};
}  // namespace

const TickClock& SystemTickClock() {
  static const SystemTick clock;
  return clock;
}

}  // namespace krevona
