// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 Krevona File Finder developers
// A stop request that any thread may set and any thread may poll.
//
// A run's stop (RunControl) is one; the look-ahead's workers have one of their own,
// set when the walk ends or the run is stopped, and a content scan polls whichever it
// is given before every block. Relaxed order: a stop only has to be seen soon, and it
// publishes nothing else.
#pragma once

#include <atomic>

namespace krevona {

class StopFlag {
 public:
  // Asks every poller to stop.
  void Stop() { stopped_.store(true, std::memory_order_relaxed); }
  // Withdraws the request, for the next run.
  void Clear() { stopped_.store(false, std::memory_order_relaxed); }
  // Whether a stop was asked.
  bool Stopped() const { return stopped_.load(std::memory_order_relaxed); }
  // The flag itself, for a signal handler that may only store to a lock-free atomic.
  std::atomic<bool>& atomic() { return stopped_; }

 private:
  std::atomic<bool> stopped_{false};
};

}  // namespace krevona
