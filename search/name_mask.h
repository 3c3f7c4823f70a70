// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 Krevona File Finder developers
// Case-insensitive wildcard masks over code points: `*`, `?` and `[set]`.
//
// The finder wraps the user's fragment in asterisks ("*" + text + "*"), so a fragment
// matches anywhere in a name. There is no escape character; `]` and `!` outside a set
// are literals. Sets hold ASCII bytes only and never match a non-ASCII code point.
#pragma once

#include <bitset>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace krevona {

// Raised for a malformed character set; the message names the whole mask.
class MaskError : public std::runtime_error {
 public:
  explicit MaskError(std::string_view mask);
};

class NameMask {
 public:
  // Compiles mask (UTF-8); throws MaskError for a malformed set.
  explicit NameMask(std::string_view mask);

  // True when the whole name matches, letters compared after LowerText.
  bool Matches(std::string_view name) const;

  const std::string& text() const { return text_; }

 private:
  enum class Kind : unsigned char { kAnyRun, kAnyOne, kLiteral, kSet };
  struct Item {
    Kind kind;
    bool negated = false;
    char32_t cp = 0;      // kLiteral: the lower-cased code point
    std::size_t set = 0;  // kSet: index into sets_
  };

  bool MatchItems(const std::u32string& name) const;
  bool ItemTakes(const Item& item, char32_t cp) const;

  std::string text_;
  std::vector<Item> items_;
  std::vector<std::bitset<128>> sets_;
  std::size_t fixed_items_ = 0;  // items that are not any-runs
  bool has_any_run_ = false;
};

// One-shot form: compiles the mask and tests the name.
bool NameMatchesMask(std::string_view name, std::string_view mask);

// Keeps the last compiled mask, so a mask text that did not change since the last file
// is not compiled again. A bad mask is never kept, so it raises again for every file.
class CachedMask {
 public:
  bool Matches(std::string_view name, std::string_view mask);

 private:
  std::string text_;
  std::vector<NameMask> mask_;  // empty, or the mask of text_
};

}  // namespace krevona
