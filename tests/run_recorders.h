// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 Krevona File Finder developers
// What the engine tests hand a run to see what it did: its rows as texts, and the pump.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "base/result_sink.h"
#include "search/run_hooks.h"

namespace krevona::testing {

// "folder/name size" of every row, in the order appended.
class RowTexts final : public ResultSink {
 public:
  std::vector<std::string> rows;
  void AddResultRow(const FoundFile& f) override {
    rows.push_back(std::string(f.folder) + "/" + std::string(f.name) + " " +
                   std::to_string(f.size));
  }
};

// Calls fn, if set, at every pump of the run.
class PumpFn final : public RunHooks {
 public:
  std::function<void(const WalkProgress&)> fn;
  void Pump(const WalkProgress& p) override {
    if (fn) fn(p);
  }
};

}  // namespace krevona::testing
