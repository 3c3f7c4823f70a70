// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 Krevona File Finder developers
#include "cli/progress.h"

#include <string>

#include "cli/terminal_line.h"
#include "platform/path_delimiter.h"
#include "platform/terminal.h"

namespace krevona::cli {

Progress::Progress(const TickClock& clock, Printer* printer, bool show_line)
    : clock_(clock), printer_(printer), show_line_(show_line), last_draw_(clock.Tick32()) {}

void Progress::Pump(const WalkProgress& p) {
  // Reading the clock on every entry would cost more than the rest of the pump.
  if (++calls_ % 256 != 0) return;
  const uint32_t now = clock_.Tick32();
  if (printer_) printer_->FlushIfDue(now);
  if (!show_line_ || now - last_draw_ < 100) return;
  last_draw_ = now;
  std::string text = std::to_string(p.folders) + " folders, " + std::to_string(p.entries) +
                     " entries, " + std::to_string(p.hits) + " found";
  if (p.current_folder) {
    text += "  ";
    text += p.current_folder->empty() ? kPathDelimiterText : *p.current_folder;
  }
  // One column short of the width, so the cursor never reaches the margin and wraps.
  const std::string line = "\r\x1b[K" + TerminalLine(text, TerminalWidth(2) - 1);
  WriteAll(2, line);
  drawn_ = true;
}

void Progress::Erase() {
  if (!drawn_) return;
  WriteAll(2, "\r\x1b[K");
  drawn_ = false;
}

}  // namespace krevona::cli
