// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 Krevona File Finder developers
// State of one search run: the stop request, the start tick and the completion texts.
//
// The stop flag is read by the walk before every folder entry and by the content scan
// before every read. In the window everything runs on one thread; the command-line
// finder sets it from a signal handler, and the look-ahead's workers poll it, hence
// the atomic (StopFlag).
#pragma once

#include <atomic>
#include <cstdint>
#include <string>

#include "platform/clock.h"
#include "search/stop_flag.h"

namespace krevona {

// ms below 60000: "1.50 s"; from 60000 on: minutes with no unit, "1.50".
std::string FormatSeconds(int64_t ms, char decimal);

// "Searching completed in " + FormatSeconds(elapsed).
std::string CompletedText(int64_t elapsed_ms, char decimal);

// "<n> file/s found".
std::string FoundText(int64_t files);

class RunControl {
 public:
  explicit RunControl(const TickClock& clock) : clock_(clock) {}

  // Clears the stop request and reads the start tick.
  void Start();
  // The Stop button: sets the stop request.
  void Stop() { stop_.Stop(); }
  // Whether the run was stopped.
  bool Stopped() const { return stop_.Stopped(); }
  // Milliseconds since Start, right across a wrap of the 32-bit tick.
  int64_t ElapsedMs() const;

  // The tick read by Start.
  int64_t StartTick() const { return start_tick_; }
  // The stop request alone, for what polls it on other threads.
  const StopFlag& stop() const { return stop_; }
  // The atomic a signal handler sets.
  std::atomic<bool>& stop_flag() { return stop_.atomic(); }

 private:
  const TickClock& clock_;
  StopFlag stop_;
  int64_t start_tick_ = 0;
};

}  // namespace krevona
