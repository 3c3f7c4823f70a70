// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 Krevona File Finder developers
#include "form/background_job.h"

#include <utility>

namespace krevona::form {

void ThreadJobRunner::Start(std::function<void()> job, std::function<void()> done) {
  Abandon();  // never two workers: a caller that broke the rule waits here
  done_ = std::move(done);
  try {
    worker_ = std::thread([this, job = std::move(job)] {
      job();
      wake_();
    });
  } catch (...) {
    done_ = nullptr;
    throw;
  }
}

void ThreadJobRunner::Abandon() {
  if (worker_.joinable()) worker_.join();
  done_ = nullptr;
}

void ThreadJobRunner::Finish() {
  if (!worker_.joinable()) return;
  worker_.join();
  // `done` may start the next job: it is taken out first.
  const std::function<void()> done = std::exchange(done_, nullptr);
  if (done) done();
}

}  // namespace krevona::form
