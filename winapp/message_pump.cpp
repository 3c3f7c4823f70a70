// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 Krevona File Finder developers
#include "winapp/message_pump.h"

#include <algorithm>

namespace krevona::winapp {

void MessagePump::Pump(const WalkProgress& /*progress*/) {
  const Clock::time_point start = Clock::now();
  if (start < next_events_) return;
  const bool show_rows = start >= next_rows_;
  if (show_rows) show_rows_();
  MSG message;
  // Once WM_QUIT has been seen, later calls leave the rest of the queue alone.
  while (!quit_seen_ && PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
    if (message.message == WM_QUIT) {
      quit_seen_ = true;
      quit_code_ = static_cast<int>(message.wParam);
      break;
    }
    dispatch_(message);
  }
  const Clock::time_point end = Clock::now();
  next_events_ = end + kEventInterval;
  // The pause runs from the end of the work and is at least twenty times its length: 3 ms leaves
  // 100 ms, 30 ms leaves 600 ms.
  if (show_rows) next_rows_ = end + std::max<Clock::duration>(kRowInterval, 20 * (end - start));
}

}  // namespace krevona::winapp
