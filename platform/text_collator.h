// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 Krevona File Finder developers
// Locale-aware, case-insensitive comparison of UTF-8 texts, used by the header sort
// where two texts differ in a non-ASCII character. A collator is used by one thread at a
// time.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace krevona {

class TextCollator {
 public:
  virtual ~TextCollator() = default;
  // Negative, zero or positive as a sorts before, equal to or after b. Case is ignored,
  // accents are not. Bytes that are not valid UTF-8 compare as U+FFFD.
  virtual int Compare(std::string_view a, std::string_view b) const = 0;
  // Appends the text's collation key to `key`: two keys compared byte by byte (unsigned,
  // a prefix first) give the order Compare gives their texts. False, and nothing
  // appended, when the collator makes no keys.
  virtual bool AppendSortKey(std::string_view /*text*/, std::string& /*key*/) const {
    return false;
  }
  // The first 8 bytes of a collation key of the text as one number, most significant
  // first, zeros after a shorter key: when two heads differ, they order their texts as
  // Compare does. False when the collator makes no keys.
  virtual bool SortKeyHead(std::string_view /*text*/, uint64_t& /*head*/) const { return false; }
};

// A collator for the given locale ("de_DE", "sv_SE.UTF-8"); an empty name takes the
// user's collation locale from the environment (LC_ALL, LC_COLLATE, LANG). "C", "POSIX"
// and an unknown name use the root collation, so this never fails.
std::unique_ptr<TextCollator> MakeTextCollator(const std::string& locale = {});

}  // namespace krevona
