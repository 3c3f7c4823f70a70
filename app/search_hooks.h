// SPDX-License-Identifier: MIT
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
// folder entry would cost more than the walk. Before each pass, rows found since the
// last one are handed to the views in one batch.
class WindowPump final : public RunHooks {
 public:
  using Clock = std::chrono::steady_clock;
  static constexpr std::chrono::milliseconds kInterval{8};

  explicit WindowPump(ResultModel& model, std::chrono::milliseconds interval = kInterval)
      : model_(model), interval_(interval) {}

  void Pump(const WalkProgress& progress) override;
  // The next Pump passes at once (a run starts).
  void Restart() { next_ = Clock::time_point{}; }
  long long passes() const { return passes_; }

 private:
  ResultModel& model_;
  std::chrono::milliseconds interval_;
  Clock::time_point next_{};
  long long passes_ = 0;
};

}  // namespace krevona::app
