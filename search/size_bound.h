// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 Krevona File Finder developers
// Parses the size fields: a signed 32-bit integer in the forms an integer field accepts
// when text is pasted into it (leading blanks and tabs, a sign, and the base prefixes
// $ x X 0x 0X for hexadecimal, % for binary, & for octal; nothing after the digits).
#pragma once

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

namespace krevona {

// `"<text>" is an invalid integer`.
class InvalidIntegerError : public std::runtime_error {
 public:
  explicit InvalidIntegerError(std::string_view text);
};

// The value, or nothing when the text is not such an integer.
std::optional<int32_t> TryParseSizeBound(std::string_view text);

// The value; throws InvalidIntegerError naming the text otherwise.
int32_t ParseSizeBound(std::string_view text);

}  // namespace krevona
