// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 Krevona File Finder developers
// The pump of the command-line finder: flushes printed results in time and, on a
// terminal, keeps one progress line on standard error, redrawn at most ten times a
// second and erased at the end.
#pragma once

#include <cstdint>

#include "cli/printer.h"
#include "platform/clock.h"
#include "search/search_engine.h"

namespace krevona::cli {

class Progress final : public RunHooks {
 public:
  Progress(const TickClock& clock, Printer* printer, bool show_line);
  ~Progress() override { Erase(); }

  void Pump(const WalkProgress& progress) override;
  void Erase();

 private:
  const TickClock& clock_;
  Printer* printer_;
  bool show_line_;
  bool drawn_ = false;
  uint32_t calls_ = 0;
  uint32_t last_draw_ = 0;
};

}  // namespace krevona::cli
