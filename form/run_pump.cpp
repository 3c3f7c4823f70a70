// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 Krevona File Finder developers
#include "form/run_pump.h"

#include <algorithm>
#include <utility>

namespace krevona::form {

RunPump::RunPump(GridRows& rows, MainView& view, PumpClock now)
    : rows_(rows), view_(view), now_(now ? std::move(now) : PumpClock(Clock::now)) {}

void RunPump::Pump(const WalkProgress& /*progress*/) {
  const Clock::time_point start = now_();
  if (start < next_events_) return;
  const bool show_rows = start >= next_rows_;
  if (show_rows) rows_.ShowNewRows();
  view_.PumpMessages();
  ++passes_;
  // Reads the clock again so both pauses start after the work.
  const Clock::time_point end = now_();
  next_events_ = end + kEventInterval;
  // A 30 ms pass waits 600 ms before rows are shown again; a 2 ms pass waits the 100 ms minimum,
  // not 40.
  if (show_rows) next_rows_ = end + std::max<Clock::duration>(kRowInterval, 20 * (end - start));
}

}  // namespace krevona::form
