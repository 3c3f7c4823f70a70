// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 Krevona File Finder developers
// The window's message pump inside a search.
//
// A search runs on the GUI thread inside the "Find!" handler; the walk calls Pump before
// every folder entry and the content scan before every block. Pumping on every call
// would cost more than the walk, so the queue is emptied at most once per interval, and
// the rows found meanwhile are shown in batches on a slower beat (each batch makes the
// grid repaint), which slows further when that work is dear.
#pragma once

#include <windows.h>

#include <chrono>
#include <functional>

#include "search/run_hooks.h"

namespace krevona::winapp {

class MessagePump final : public RunHooks {
 public:
  using Clock = std::chrono::steady_clock;
  static constexpr std::chrono::milliseconds kEventInterval{10};
  static constexpr std::chrono::milliseconds kRowInterval{100};

  // dispatch: what the message loop does with a message (keys, dialog navigation,
  // DispatchMessage); show_rows: shows the rows found so far.
  MessagePump(std::function<void(MSG&)> dispatch, std::function<void()> show_rows)
      : dispatch_(std::move(dispatch)), show_rows_(std::move(show_rows)) {}

  void Pump(const WalkProgress& progress) override;
  // The next Pump passes at once and shows the rows so far (a run starts).
  void Restart() { next_events_ = next_rows_ = Clock::time_point{}; }

  // A WM_QUIT taken from the queue inside a run, to be posted again when the run is over.
  bool quit_seen() const { return quit_seen_; }
  int quit_code() const { return quit_code_; }

 private:
  std::function<void(MSG&)> dispatch_;
  std::function<void()> show_rows_;
  Clock::time_point next_events_{};
  Clock::time_point next_rows_{};
  bool quit_seen_ = false;
  int quit_code_ = 0;
};

}  // namespace krevona::winapp
