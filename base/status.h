// SPDX-License-Identifier: MIT
// The one way an operation below the run boundary reports failure: a Status (success,
// or failure with the message the user is shown) or a Result<T> (a value, or such a
// failure). Exceptions are left to the places where a run or an action ends: the
// engine's run-ending errors and the window's error box.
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
    status.ok_ = false;
    status.message_ = std::move(message);
    return status;
  }

  bool ok() const { return ok_; }
  // Empty for success.
  const std::string& message() const { return message_; }

 private:
  bool ok_ = true;
  std::string message_;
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
  T&& value() && { return std::move(*value_); }
  T& operator*() & { return *value_; }
  T* operator->() { return &*value_; }

 private:
  std::optional<T> value_;
  Status failure_;
};

}  // namespace krevona
