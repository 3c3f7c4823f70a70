// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 Krevona File Finder developers
// The pump of a window's search: the walk calls it before every folder entry and every
// block of a content scan, and it lets the window handle its events now and then.
//
// Pumping on every call would cost more than the walk, so the window's events are
// handled at most once per kEventInterval. Rows found meanwhile are shown in batches on
// a slower beat, since each batch makes the grid lay out and repaint; the beat slows
// further when that work is dear (a very long table), so that it stays a small part of
// the run.
#pragma once

#include <chrono>
#include <functional>

#include "form/grid_rows.h"
#include "form/main_view.h"
#include "search/run_hooks.h"

namespace krevona::form {

// The time the pump goes by; tests step it by hand.
using PumpClock = std::function<std::chrono::steady_clock::time_point()>;

class RunPump final : public RunHooks {
 public:
  using Clock = std::chrono::steady_clock;
  static constexpr std::chrono::milliseconds kEventInterval{10};
  static constexpr std::chrono::milliseconds kRowInterval{100};

  // now: the clock, steady_clock::now when empty.
  RunPump(GridRows& rows, MainView& view, PumpClock now = {});

  void Pump(const WalkProgress& progress) override;
  // The next Pump passes at once and shows the rows so far (a run starts).
  void Restart() { next_events_ = next_rows_ = Clock::time_point{}; }
  // How often the window's events were handled.
  long long passes() const { return passes_; }

 private:
  GridRows& rows_;
  MainView& view_;
  PumpClock now_;
  Clock::time_point next_events_{};
  Clock::time_point next_rows_{};
  long long passes_ = 0;
};

}  // namespace krevona::form
