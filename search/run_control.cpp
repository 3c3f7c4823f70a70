// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 Krevona File Finder developers
#include "search/run_control.h"

#include "base/fixed_decimal.h"

namespace krevona {

std::string FormatSeconds(int64_t ms, char decimal) {
  // 1500 ms and 90000 ms both give 1.50; only the " s" tells seconds from minutes.
  if (ms < 60000) return FormatFixed2(static_cast<double>(ms) / 1000.0, decimal) + " s";
  return FormatFixed2(static_cast<double>(ms) / 60000.0, decimal);
}

std::string CompletedText(int64_t elapsed_ms, char decimal) {
  return "Searching completed in " + FormatSeconds(elapsed_ms, decimal);
}

std::string FoundText(int64_t files) { return std::to_string(files) + " file/s found"; }

void RunControl::Start() {
  // A request left over from an earlier run would otherwise stop this one at once.
  stop_.Clear();
  start_tick_ = clock_.Tick32();
}

int64_t RunControl::ElapsedMs() const {
  const uint32_t now = clock_.Tick32();
  // The unsigned subtraction wraps modulo 2^32: start 4294967290 and now 10 give 16, where
  // widening first would give a negative number.
  return static_cast<int64_t>(static_cast<uint32_t>(now - static_cast<uint32_t>(start_tick_)));
}

}  // namespace krevona
