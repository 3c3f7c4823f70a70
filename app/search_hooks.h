// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 Krevona File Finder developers
// What the window lends a search run: the form's fields as criteria, and the pump that
// keeps the window alive while the run holds the GUI thread.
#pragma once

#include <QLineEdit>
#include <chrono>
#include <string>

#include "app/result_model.h"
#include "search/search_engine.h"

namespace krevona::app {

// The name, size and exclusion fields, read as they stand for every file. Each field's
// bytes are kept up to date by its change signal, which can only fire inside a pump,
// so the views handed out stay valid until the next pump.
class EditCriteria final : public SearchCriteria {
 public:
  EditCriteria(QLineEdit* name, QLineEdit* min_size, QLineEdit* max_size, QLineEdit* exclude);
  std::string_view NameText() override { return name_; }
  std::string_view MinSizeText() override { return min_size_; }
  std::string_view MaxSizeText() override { return max_size_; }
  std::string_view ExcludeText() override { return exclude_; }

 private:
  std::string name_, min_size_, max_size_, exclude_;
};

// Runs the event loop from inside a search, at most once per interval: pumping on every
// folder entry would cost more than the walk. Rows found meanwhile are handed to the
// views in batches on a slower beat, since each batch makes the grid lay out and
// repaint; the beat slows further when that work is dear (a very long table), so that
// it stays a small part of the run.
class WindowPump final : public RunHooks {
 public:
  using Clock = std::chrono::steady_clock;
  static constexpr std::chrono::milliseconds kEventInterval{10};
  static constexpr std::chrono::milliseconds kRowInterval{100};

  explicit WindowPump(ResultModel& model) : model_(model) {}

  void Pump(const WalkProgress& progress) override;
  // The next Pump passes at once and shows the rows so far (a run starts).
  void Restart() { next_events_ = next_rows_ = Clock::time_point{}; }
  long long passes() const { return passes_; }

 private:
  ResultModel& model_;
  Clock::time_point next_events_{};
  Clock::time_point next_rows_{};
  long long passes_ = 0;
};

}  // namespace krevona::app
