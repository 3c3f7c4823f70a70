// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 Krevona File Finder developers
// The one way an operation below the run boundary reports failure: a Status (success,
// or failure with the message the user is shown and the path it concerns, if any) or a
// Result<T> (a value, or such a failure). A failure for want of handles or memory says
// so (resource_exhausted), for callers that pass over other failures but not that one.
// Exceptions are left to the places where a run or an action ends: the engine's
// run-ending errors and the window's error box. Only the front ends turn a failure into
// something else: the window's boxes and log line, the command line's stderr line and
// exit code.
#pragma once

#include <cassert>
#include <optional>
#include <string>
#include <utility>

namespace krevona {

class [[nodiscard]] Status {
 public:
  Status() = default;  // success

  static Status Success() { return {}; }
  // A failure with the text shown to the user.
  static Status Failure(std::string message) {
    Status status;
    status.code_ = Code::kFailed;
    status.message_ = std::move(message);
    return status;
  }
  // A failure about one file or folder; the message names it as the user should see it.
  static Status Failure(std::string message, std::string path) {
    Status status = Failure(std::move(message));
    status.path_ = std::move(path);
    return status;
  }
  // A failure for want of handles or memory: the system's reason and the path.
  static Status ResourceExhausted(std::string message, std::string path) {
    Status status = Failure(std::move(message), std::move(path));
    status.code_ = Code::kResourceExhausted;
    return status;
  }

  bool ok() const { return code_ == Code::kOk; }
  bool resource_exhausted() const { return code_ == Code::kResourceExhausted; }
  // Empty for success.
  const std::string& message() const { return message_; }
  // The bytes of the path the failure concerns, as the caller gave them; empty for none.
  const std::string& path() const { return path_; }

 private:
  enum class Code : unsigned char { kOk, kFailed, kResourceExhausted };

  Code code_ = Code::kOk;
  std::string message_;
  std::string path_;
};

template <typename T>
class [[nodiscard]] Result {
 public:
  Result(T value) : value_(std::move(value)) {}  // NOLINT: a value converts implicitly
  // Only a failure converts: a Result holds a value or says why it has none.
  Result(Status failure) : failure_(std::move(failure)) { assert(!failure_.ok()); }  // NOLINT

  bool ok() const { return value_.has_value(); }
  const std::string& message() const { return failure_.message(); }
  const Status& status() const { return failure_; }

  T& value() & { return *value_; }
  const T& value() const& { return *value_; }
  T&& value() && { return std::move(*value_); }
  T& operator*() & { return *value_; }
  const T& operator*() const& { return *value_; }
  T* operator->() { return &*value_; }
  const T* operator->() const { return &*value_; }

 private:
  std::optional<T> value_;
  Status failure_;
};

}  // namespace krevona
