// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 Krevona File Finder developers
// Work the window's thread hands to another thread so that the window stays alive: the
// header sort of a long table computes its order there.
//
// The form decides what runs away from the window and what must wait for it; a window
// gives it a JobRunner, the means to run one job on a worker and hear of its end on the
// window's own thread. Tests give it a runner whose jobs they run by hand.
#pragma once

#include <functional>
#include <thread>
#include <utility>

namespace krevona::form {

class JobRunner {
 public:
  virtual ~JobRunner() = default;
  // Runs `job` on another thread; once it has returned, `done` runs on the window's
  // thread, from its event loop, never inside Start. One job at a time: Start is not
  // called again before `done` ran or Abandon returned. `job` must not throw.
  virtual void Start(std::function<void()> job, std::function<void()> done) = 0;
  // Waits for a job still running and drops its `done` (its owner is going away).
  virtual void Abandon() = 0;
};

// A JobRunner that starts a thread for each job. `wake` is called on the worker when a
// job has returned, and must make the window's thread call Finish() soon (a queued call,
// a posted message); it is called from the worker thread, so it may only post.
class ThreadJobRunner final : public JobRunner {
 public:
  explicit ThreadJobRunner(std::function<void()> wake) : wake_(std::move(wake)) {}
  ~ThreadJobRunner() override { Abandon(); }
  ThreadJobRunner(const ThreadJobRunner&) = delete;
  ThreadJobRunner& operator=(const ThreadJobRunner&) = delete;

  void Start(std::function<void()> job, std::function<void()> done) override;
  void Abandon() override;
  // On the window's thread, after a wake: waits for the worker (it has only to return)
  // and runs the job's `done`. Does nothing when no job is there (a wake left over from
  // an abandoned job).
  void Finish();

 private:
  std::function<void()> wake_;
  std::thread worker_;
  std::function<void()> done_;
};

}  // namespace krevona::form
